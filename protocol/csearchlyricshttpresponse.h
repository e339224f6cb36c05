#ifndef ORVIK_CSEARCHLYRICSHTTPRESPONSE_H
#define ORVIK_CSEARCHLYRICSHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// One page of a lyrics search, the songs in the order the service ranks them.
class CSearchLyricsHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        QString artist;
        QString album;
        QString title;
        qint64 songId = 0;
        QString full_line;  // the lyric line that matched
        qint64 lyricGroupId = 0;
        qint64 lyricLineId = 0;
        int weight = 0;
    };

    explicit CSearchLyricsHttpResponse(QObject* parent = nullptr);
    ~CSearchLyricsHttpResponse() override;

    const QList<Item>& getItems() const { return m_items; }

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    Item m_current;
    QList<Item> m_items;
};

QT_WARNING_POP

} // namespace Orvik

#endif

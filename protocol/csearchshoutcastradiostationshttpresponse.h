#ifndef ORVIK_CSEARCHSHOUTCASTRADIOSTATIONSHTTPRESPONSE_H
#define ORVIK_CSEARCHSHOUTCASTRADIOSTATIONSHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// A list of radio stations, each given by the attributes of a station element. A station whose
// id, bit rate or listener count is missing or not a number fails the whole list.
class CSearchShoutcastRadioStationsHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        QString name;
        int id = 0;
        int br = 0;  // bit rate in kbit/s
        QString genre;
        QString ct;  // the track playing now
        int lc = 0;  // listener count
    };

    explicit CSearchShoutcastRadioStationsHttpResponse(QObject* parent = nullptr);
    ~CSearchShoutcastRadioStationsHttpResponse() override;

    const QList<Item>& getItems() const { return m_items; }

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    bool readStation(const QXmlAttributes& atts);

    Item m_current;
    QList<Item> m_items;
};

QT_WARNING_POP

} // namespace Orvik

#endif

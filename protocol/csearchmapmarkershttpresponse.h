#ifndef ORVIK_CSEARCHMAPMARKERSHTTPRESPONSE_H
#define ORVIK_CSEARCHMAPMARKERSHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// What listeners have played, as points on the map; a point off the map is left out.
class CSearchMapMarkersHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        double latitude = 0.0;
        double longitude = 0.0;
        QString title;      // the song played there
        QString artist;
        QString handle;     // the listener's user name, may be empty
        QString thumbnail;  // address of the listener's picture, may be empty
    };

    explicit CSearchMapMarkersHttpResponse(QObject* parent = nullptr);
    ~CSearchMapMarkersHttpResponse() override;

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

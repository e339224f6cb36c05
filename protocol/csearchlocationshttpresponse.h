#ifndef ORVIK_CSEARCHLOCATIONSHTTPRESPONSE_H
#define ORVIK_CSEARCHLOCATIONSHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The places whose names match a typed text, with their positions in degrees; a place off the
// map is left out.
class CSearchLocationsHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        QString name;
        double latitude = 0.0;
        double longitude = 0.0;
    };

    explicit CSearchLocationsHttpResponse(QObject* parent = nullptr);
    ~CSearchLocationsHttpResponse() override;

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

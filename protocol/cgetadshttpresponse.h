#ifndef ORVIK_CGETADSHTTPRESPONSE_H
#define ORVIK_CGETADSHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The adverts of the lyrics service, one record per ad element.
class CGetAdsHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        QString provider;  // the ad element's "ad_provider"
        QString url;       // opened when the advert is tapped
        QString text;
        QString image;     // address of the advert's picture
    };

    explicit CGetAdsHttpResponse(QObject* parent = nullptr);
    ~CGetAdsHttpResponse() override;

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

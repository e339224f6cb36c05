#ifndef ORVIK_CSEARCHSHOUTCASTRADIOGENREHTTPRESPONSE_H
#define ORVIK_CSEARCHSHOUTCASTRADIOGENREHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// A list of radio genres: the directory's full list and the lyrics service's top genres share
// the same form, a flat sequence of genre elements named by their "name" attribute.
class CSearchShoutcastRadioGenreHttpResponse : public CXmlHttpResponse
{
public:
    struct Item
    {
        QString name;
    };

    explicit CSearchShoutcastRadioGenreHttpResponse(QObject* parent = nullptr);
    ~CSearchShoutcastRadioGenreHttpResponse() override;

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

/*
 * Declares the parsed video search answer: a list of Item records in document order, filled by the
 * SAX callbacks through one reused record.
 */
#ifndef ORVIK_CSEARCHYTBVIDEOHTTPRESPONSE_H
#define ORVIK_CSEARCHYTBVIDEOHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QList>
#include <QString>

namespace Orvik {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The videos found for an artist and a title.
class CSearchYtbVideoHttpResponse : public CXmlHttpResponse
{
public:
    // One per video element; a field whose element is absent keeps the value set by the reset at
    // the video start tag.
    struct Item
    {
        QString title;
        QString description;
        qint64 views = 0;  // popular videos pass 2^31 views
        // Read with "." as decimal point; empty reads as 0.
        double rating = 0.0;
        // Kept in 32 bits after a 64-bit reading.
        int seconds = 0;  // duration
        QString video_id;
        QString thumbnail;  // absolute address of the preview picture
        QString searchArtist;
        QString searchTitle;
    };

    explicit CSearchYtbVideoHttpResponse(QObject* parent = nullptr);
    ~CSearchYtbVideoHttpResponse() override;

    const QList<Item>& getItems() const { return m_items; }

    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    // Rebuilt at each video start tag and copied into m_items at its end tag.
    Item m_current;
    QList<Item> m_items;
};

QT_WARNING_POP

} // namespace Orvik

#endif

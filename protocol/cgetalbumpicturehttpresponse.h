#ifndef ORVIK_CGETALBUMPICTUREHTTPRESPONSE_H
#define ORVIK_CGETALBUMPICTUREHTTPRESPONSE_H

#include "protocol/cxmlhttpresponse.h"

#include <QString>

namespace Orvik {

// The addresses of an album's cover picture in three sizes; any of them may be empty.
class CGetAlbumPictureHttpResponse : public CXmlHttpResponse
{
public:
    explicit CGetAlbumPictureHttpResponse(QObject* parent = nullptr);
    ~CGetAlbumPictureHttpResponse() override;

    const QString& getSmallImageUrl() const { return m_smallImageUrl; }
    const QString& getMediumImageUrl() const { return m_mediumImageUrl; }
    const QString& getLargeImageUrl() const { return m_largeImageUrl; }

    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    QString m_smallImageUrl;
    QString m_mediumImageUrl;
    QString m_largeImageUrl;
};

} // namespace Orvik

#endif

/*
 * Picks the small, medium and large picture addresses out of the answer by element name; every
 * other element is passed over.
 */
#include "protocol/cgetalbumpicturehttpresponse.h"

namespace Orvik {

CGetAlbumPictureHttpResponse::CGetAlbumPictureHttpResponse(QObject* parent)
    : CXmlHttpResponse("CGetAlbumPictureHttpResponse", parent)
{
}

CGetAlbumPictureHttpResponse::~CGetAlbumPictureHttpResponse() = default;

bool CGetAlbumPictureHttpResponse::endElement(const QString&, const QString& localName,
                                              const QString&)
{
    storeText(localName, {{"smallImageUrl", &m_smallImageUrl},
                          {"mediumImageUrl", &m_mediumImageUrl},
                          {"largeImageUrl", &m_largeImageUrl}});
    // Always true, so no element can make this answer fail here.
    return true;
}

} // namespace Orvik

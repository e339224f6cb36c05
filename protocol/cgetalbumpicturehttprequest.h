#ifndef ORVIK_CGETALBUMPICTUREHTTPREQUEST_H
#define ORVIK_CGETALBUMPICTUREHTTPREQUEST_H

#include "protocol/cgetalbumpicturehttpresponse.h"
#include "protocol/chttprequest.h"

namespace Orvik {

// The addresses of an album's cover picture in three sizes.
class CGetAlbumPictureHttpRequest : public CHttpRequest<CGetAlbumPictureHttpResponse>
{
public:
    explicit CGetAlbumPictureHttpRequest(QObject* parent = nullptr);

    // Note the order: album before title. True when the address was refused.
    bool prepare(const QString& artist, const QString& album, const QString& title, int size);
};

} // namespace Orvik

#endif

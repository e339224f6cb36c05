#ifndef ORVIK_CSEARCHSHOUTCASTRADIOGENREHTTPREQUEST_H
#define ORVIK_CSEARCHSHOUTCASTRADIOGENREHTTPREQUEST_H

#include "protocol/chttprequest.h"
#include "protocol/csearchshoutcastradiogenrehttpresponse.h"

namespace Orvik {

// Radio genres: every genre of the radio directory, or the top genres from the lyrics service.
class CSearchShoutcastRadioGenreHttpRequest
    : public CHttpRequest<CSearchShoutcastRadioGenreHttpResponse>
{
public:
    explicit CSearchShoutcastRadioGenreHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepareTopGenres();
    bool prepareAllGenres();
};

} // namespace Orvik

#endif

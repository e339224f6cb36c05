#ifndef ORVIK_CGETADSHTTPREQUEST_H
#define ORVIK_CGETADSHTTPREQUEST_H

#include "protocol/cgetadshttpresponse.h"
#include "protocol/chttprequest.h"

namespace Orvik {

// The adverts: the one call sent with a complete request header of its own, with a fixed
// browser identity. A new request is ready to start and asks for one advert.
class CGetAdsHttpRequest : public CHttpRequest<CGetAdsHttpResponse>
{
public:
    explicit CGetAdsHttpRequest(QObject* parent = nullptr);

    // True when the header was refused (while an exchange runs).
    bool prepare(int num);
};

} // namespace Orvik

#endif

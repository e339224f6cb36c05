#ifndef ORVIK_CSEARCHLOCATIONBYIPHTTPREQUEST_H
#define ORVIK_CSEARCHLOCATIONBYIPHTTPREQUEST_H

#include "protocol/chttprequest.h"
#include "protocol/csearchlocationbyiphttpresponse.h"

namespace Orvik {

// The position that the service derives for a network address. A new request is ready to start
// for the empty address: the service then locates the address the request comes from.
class CSearchLocationByIpHttpRequest : public CHttpRequest<CSearchLocationByIpHttpResponse>
{
public:
    explicit CSearchLocationByIpHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepare(const QString& ip);
};

} // namespace Orvik

#endif

#ifndef ORVIK_CSEARCHLOCATIONSHTTPREQUEST_H
#define ORVIK_CSEARCHLOCATIONSHTTPREQUEST_H

#include "protocol/chttprequest.h"
#include "protocol/csearchlocationshttpresponse.h"

namespace Orvik {

// Places whose names match a typed text, with their coordinates.
class CSearchLocationsHttpRequest : public CHttpRequest<CSearchLocationsHttpResponse>
{
public:
    explicit CSearchLocationsHttpRequest(QObject* parent = nullptr);

    // True when the address was refused.
    bool prepare(const QString& location);
};

} // namespace Orvik

#endif

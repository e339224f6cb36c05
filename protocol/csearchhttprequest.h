#ifndef ORVIK_CSEARCHHTTPREQUEST_H
#define ORVIK_CSEARCHHTTPREQUEST_H

#include "protocol/chttprequest.h"

namespace Orvik {

// A paged search: after its own prepare has stored the search terms, buildUrl forms the address
// of one page. What start counts is the concrete search's business.
template <class R>
class CSearchHttpRequest : public CHttpRequest<R>
{
public:
    explicit CSearchHttpRequest(QObject* parent = nullptr)
        : CHttpRequest<R>(parent)
    {
    }

    // The result of setting the address: 0 when it was accepted.
    virtual int buildUrl(uint start, uint limit) = 0;
};

} // namespace Orvik

#endif

#ifndef ORVIK_CHTTPREQUEST_H
#define ORVIK_CHTTPREQUEST_H

#include "core/checkptr.h"
#include "transport/chttptransaction.h"

namespace Orvik {

// A web-service call: a transaction whose successful body becomes a freshly parsed response of
// class R. The latest successfully parsed response is kept until the next one replaces it; a
// failed exchange leaves it in place, so owners read it only after an error-free exchange.
template <class R>
class CHttpRequest : public CHttpTransaction
{
public:
    // Far beyond the longest answer of any call, and small enough to read as a whole.
    static constexpr qint64 MAX_ANSWER_SIZE = 4 * 1024 * 1024;

    explicit CHttpRequest(QObject* parent = nullptr)
        : CHttpTransaction(parent)
    {
        setMaxBodySize(MAX_ANSWER_SIZE);
    }

    ~CHttpRequest() override { deleteResponse(); }

    R* getResponse() const { return m_pResponse; }

    void deleteResponse()
    {
        delete m_pResponse;
        m_pResponse = nullptr;
    }

protected:
    bool processResponse(const QByteArray& data) override
    {
        R* pResponse = new R();
        MD_CHECK_PTR(pResponse);
        if (!pResponse)
            return false;
        if (!pResponse->parse(data)) {
            delete pResponse;
            return false;
        }
        deleteResponse();
        m_pResponse = pResponse;
        return true;
    }

private:
    R* m_pResponse = nullptr;
};

} // namespace Orvik

#endif

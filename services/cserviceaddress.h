#ifndef ORVIK_CSERVICEADDRESS_H
#define ORVIK_CSERVICEADDRESS_H

#include <QString>

namespace Orvik {

class CServerRequest;

// The server's own address as the absolute addresses in its answers name it: the host and port
// that the request was sent to (an absolute target's, or its "Host" field), or the bound address
// when that is missing or not a plain host name.
class CServiceAddress
{
public:
    void setBound(const QString& host, int port);

    // "http://HOST:PORT" without a closing "/".
    QString base(const CServerRequest& request) const;
    QString url(const CServerRequest& request, const QString& path) const;

private:
    QString m_bound;
};

} // namespace Orvik

#endif

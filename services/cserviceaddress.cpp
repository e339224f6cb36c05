/*
 * Builds absolute http addresses for answers. It uses the host that the request names when that
 * looks like a plain name, an IPv4 address or a bracketed IPv6 address, each with an optional
 * port, and otherwise uses the address the server bound.
 */
#include "services/cserviceaddress.h"

#include "services/cserverrequest.h"

#include <QRegularExpression>

namespace Orvik {

namespace {

bool isPlainHost(const QString& host)
{
    // "radio.local:8480" and "[::1]:8480" match; an empty host or one holding '/' or '@' does not,
    // so the bound address is used.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9.-]+)(:\\d{1,5})?$"));
    return pattern.match(host).hasMatch();
}

} // namespace

void CServiceAddress::setBound(const QString& host, int port)
{
    // An IPv6 bind address gets brackets so that its port can follow: "::1" with port 8480 gives
    // "[::1]:8480".
    const QString name = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    m_bound = QStringLiteral("%1:%2").arg(name).arg(port);
}

QString CServiceAddress::base(const CServerRequest& request) const
{
    const QString host = QString::fromStdString(request.host());
    return QStringLiteral("http://") + (isPlainHost(host) ? host : m_bound);
}

QString CServiceAddress::url(const CServerRequest& request, const QString& path) const
{
    return base(request) + path;
}

} // namespace Orvik

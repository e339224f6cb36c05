/*
 * Keeps each service host in a function-local static. The static is set from its build-time macro
 * on first use and replaced by the setters for every later call. The URL builders read the host at
 * call time, so a change does not touch addresses already built.
 */
#include "protocol/cservicehosts.h"

#include <QUrl>

namespace Orvik {

namespace {

QString& lyricsHostValue()
{
    static QString host = QStringLiteral(MELODARA_LYRICS_HOST);
    return host;
}

QString& radioHostValue()
{
    static QString host = QStringLiteral(MELODARA_RADIO_HOST);
    return host;
}

QString& webPlayerHostValue()
{
    static QString host = QStringLiteral(MELODARA_WEBPLAYER_HOST);
    return host;
}

} // namespace

QString CServiceHosts::lyricsHost()
{
    return lyricsHostValue();
}

QString CServiceHosts::radioHost()
{
    return radioHostValue();
}

QString CServiceHosts::webPlayerHost()
{
    return webPlayerHostValue();
}

void CServiceHosts::setLyricsHost(const QString& host)
{
    lyricsHostValue() = host;
}

void CServiceHosts::setRadioHost(const QString& host)
{
    radioHostValue() = host;
}

void CServiceHosts::setWebPlayerHost(const QString& host)
{
    webPlayerHostValue() = host;
}

QString CServiceHosts::lyricsUrl(const QString& pathAndQuery)
{
    return QStringLiteral("http://") + lyricsHost() + pathAndQuery;
}

QString CServiceHosts::radioUrl(const QString& pathAndQuery)
{
    return QStringLiteral("http://") + radioHost() + pathAndQuery;
}

QString CServiceHosts::webPlayerUrl(const QString& pathAndQuery)
{
    return QStringLiteral("http://") + webPlayerHost() + pathAndQuery;
}

QString CServiceHosts::videoPageUrl(const QString& videoId)
{
    return webPlayerUrl(QStringLiteral("/watch?v=") + encoded(videoId));
}

QString CServiceHosts::encoded(const QString& value)
{
    // Percent-encoded bytes are plain ASCII, so Latin-1 decoding keeps them unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace Orvik

#ifndef ORVIK_CSERVICEHOSTS_H
#define ORVIK_CSERVICEHOSTS_H

#include <QString>

namespace Orvik {

// Where the web services live: the lyrics service host, the radio directory host and the host of
// the web video player page, each a host name with an optional ":port". All are fixed when the
// program is built; tests point them at their own servers.
class CServiceHosts
{
public:
    static QString lyricsHost();
    static QString radioHost();
    static QString webPlayerHost();
    static void setLyricsHost(const QString& host);
    static void setRadioHost(const QString& host);
    static void setWebPlayerHost(const QString& host);

    // "http://" + host + pathAndQuery.
    static QString lyricsUrl(const QString& pathAndQuery);
    static QString radioUrl(const QString& pathAndQuery);
    static QString webPlayerUrl(const QString& pathAndQuery);
    // The web video player's page of a video. The id is encoded, so that an "&" or "#" in it
    // cannot cut the address short.
    static QString videoPageUrl(const QString& videoId);

    // A query value percent-encoded as UTF-8: every byte but the unreserved characters (letters,
    // digits, "-", ".", "_" and "~") becomes "%" and two hexadecimal digits.
    static QString encoded(const QString& value);
};

} // namespace Orvik

#endif

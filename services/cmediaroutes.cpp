/*
 * Serves three requests from the catalogue database: a rotating list of adverts, a search of song
 * videos, and an HTML watch page for one video. Each handler reads every query key first and
 * answers the 400 fault before any database work. It then leases a connection, runs one prepared
 * statement and writes the rows as XML or HTML. The advert counter is the only state that requests
 * change.
 */
#include "services/cmediaroutes.h"

#include "services/ccataloguedatabase.h"
#include "services/ccataloguesong.h"
#include "services/cmediapaths.h"
#include "services/cqueryreader.h"
#include "services/cserviceaddress.h"
#include "services/cxmlanswer.h"
#include "services/routes.h"
#include "services/textkeys.h"

namespace Orvik {

namespace {

// Filled by one arg() call: %1 is the video's title (used twice), %2 its song as "title by
// artist", %3 the thumbnail address, then views, rating and seconds; the image box matches
// CMediaPaths::THUMBNAIL_WIDTH and THUMBNAIL_HEIGHT.
const char* const WATCH_PAGE = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%1</title></head>
<body><h1>%1</h1><p>%2</p><p><img src="%3" width="120" height="90" alt=""></p>
<p>%4 views, rated %5 of 5, %6 s</p></body></html>
)";

} // namespace

// Keeps references only, so the database and the address must outlive this object.
CMediaRoutes::CMediaRoutes(const CCatalogueDatabase& database, const CServiceAddress& address)
    : m_database(database)
    , m_address(address)
{
}

void CMediaRoutes::install(CRouteTable& routes) const
{
    addRoute(routes, "/melodara/services/adServiceXML", this, &CMediaRoutes::getAdverts);
    addRoute(routes, "/melodara/services/getYouTubeVideoXML", this, &CMediaRoutes::searchVideos);
    addRoute(routes, "/watch", this, &CMediaRoutes::watchPage);
}

void CMediaRoutes::getAdverts(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    // A num above MAX_ADVERTS is cut to it and a negative one to 0, while a missing num gives 0
    // and a fault.
    const qint64 count = query.count("num", MAX_ADVERTS);
    // These keys are read only so that a request lacking any of them is answered 400; their values
    // are not used.
    query.text("adStyle");
    query.text("email");
    query.text("device");
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement adverts = connection.prepare(
        "WITH n(count) AS (SELECT count(*) FROM adverts) "
        "SELECT provider, text, picture, video_id FROM adverts, n "
        "ORDER BY (id - 1 + count - ?1 % count) % count LIMIT ?2");
    // fetch_add gives this call the counter's old value and moves it on by count, so concurrent
    // calls get consecutive windows. With adverts numbered 1 to 5, a first call for 3 starts at 0
    // and gets 1, 2, 3. The next call starts at 3, where (4 - 1 + 5 - 3) % 5 is 0, so it gets 4,
    // 5, 1.
    adverts.bind(1, m_nextAdvert.fetch_add(count)).bind(2, count);
    CXmlAnswer answer(QStringLiteral("ads"));
    while (adverts.next()) {
        answer.start(QStringLiteral("ad"));
        answer.attribute(QStringLiteral("ad_provider"), adverts.text(0));
        const QString video = adverts.text(3);
        // An advert without a video links to the site's root; one with a video links to the watch
        // page that install() registers.
        answer.element(QStringLiteral("url"), m_address.url(request, video.isEmpty()
                                                         ? QStringLiteral("/")
                                                         : QStringLiteral("/watch?v=") + video));
        answer.element(QStringLiteral("text"), adverts.text(1));
        const QString picture = adverts.text(2);
        if (!picture.isEmpty())
            answer.element(QStringLiteral("image"),
                           m_address.url(request, QStringLiteral("/media/")
                                                      + CMediaPaths::advertPicture(picture)));
        answer.end();
    }
    answer.send(response);
}

// Videos of the songs whose artist and title hold the texts given, the most seen first.
void CMediaRoutes::searchVideos(const CServerRequest& request,
                                CServerResponse& response) const
{
    CQueryReader query(request);
    const QString artist = matchKey(query.text("artist"));
    const QString title = matchKey(query.text("title"));
    const qint64 max = query.count("max", MAX_VIDEOS);
    query.text("conn");
    query.text("youtube");
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    // Both song keys must contain the query's keys as substrings, and equal view counts fall back
    // to id so that the order is the same on every call.
    CSqlStatement videos = connection.prepare(
        "SELECT v.id, v.title, v.views, v.rating, v.seconds, v.thumbnail, s.artist, s.title "
        "FROM videos v JOIN songs s ON s.id = v.song_id "
        "WHERE instr(s.artist_key, ?1) > 0 AND instr(s.title_key, ?2) > 0 "
        "ORDER BY v.views DESC, v.id LIMIT ?3");
    videos.bind(1, artist).bind(2, title).bind(3, max);
    CXmlAnswer answer(QStringLiteral("videos"));
    while (videos.next()) {
        answer.start(QStringLiteral("video"));
        answer.element(QStringLiteral("title"), videos.text(1));
        // Column 7 is the song's title and column 6 its artist.
        answer.element(QStringLiteral("description"), QStringLiteral("%1 by %2").arg(videos.text(7),
                                                                     videos.text(6)));
        answer.element(QStringLiteral("views"), videos.integer(2));
        answer.element(QStringLiteral("rating"), videos.real(3));
        answer.element(QStringLiteral("seconds"), videos.integer(4));
        answer.element(QStringLiteral("video_id"), videos.text(0));
        answer.element(QStringLiteral("thumbnail"),
                       thumbnailAddress(request, videos.text(0), videos.integer(5)));
        answer.element(QStringLiteral("searchArtist"), videos.text(6));
        answer.element(QStringLiteral("searchTitle"), videos.text(7));
        answer.end();
    }
    answer.send(response);
}

QString CMediaRoutes::thumbnailAddress(const CServerRequest& request, const QString& videoId,
                                       qint64 kind) const
{
    // The kind comes from the video's thumbnail column; with none, the address is empty, so the
    // element is empty too.
    if (kind == CCatalogueSong::THUMBNAIL_NONE)
        return QString();
    // A missing thumbnail has the address of a picture that the generator does not draw.
    const QString name = kind == CCatalogueSong::THUMBNAIL_MISSING
                             ? videoId + QStringLiteral("-missing")
                             : videoId;
    return m_address.url(request, QStringLiteral("/media/") + CMediaPaths::thumbnail(name));
}

void CMediaRoutes::watchPage(const CServerRequest& request, CServerResponse& response) const
{
    CQueryReader query(request);
    const QString videoId = query.text("v");
    if (query.answeredFault(response))
        return;
    const CConnectionLease connection = m_database.connection();
    CSqlStatement video = connection.prepare(
        "SELECT v.title, v.views, v.rating, v.seconds, v.thumbnail, s.artist, s.title "
        "FROM videos v JOIN songs s ON s.id = v.song_id WHERE v.id = ?");
    // An unknown id answers 404 in plain text, while a missing v has already been answered 400.
    if (!video.bind(1, videoId).next())
        return answerText(response, 404, "no such video\n");
    // The multi-argument arg() replaces every placeholder in one pass, so a title that holds "%2"
    // stays as written; the texts are HTML-escaped, but the numbers need not be.
    const QString page =
        QString::fromLatin1(WATCH_PAGE)
            .arg(video.text(0).toHtmlEscaped(),
                 QStringLiteral("%1 by %2").arg(video.text(6), video.text(5)).toHtmlEscaped(),
                 thumbnailAddress(request, videoId, video.integer(4)).toHtmlEscaped(),
                 QString::number(video.integer(1)), QString::number(video.real(2)),
                 QString::number(video.integer(3)));
    // toStdString encodes the page as UTF-8, which matches the declared charset.
    response.setContent(page.toStdString(), "text/html; charset=utf-8");
}

} // namespace Orvik

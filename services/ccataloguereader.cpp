/*
 * Parses the song catalogue line by line into CCatalogueSong records. readLine routes each line by
 * m_section: in key mode it skips comments and handles "key: value" pairs, in a lyric section it
 * appends to the latest song, and a blank line returns to key mode. m_album carries the artist and
 * album details; each "song:" copies it into a new entry, so details given after a song apply only
 * to the songs that follow. The first error stops the read with the path and line number in
 * m_error.
 */
#include "services/ccataloguereader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace Orvik {

namespace {

constexpr int MS_PER_SECOND = 1000;
constexpr int SECONDS_PER_MINUTE = 60;

// "1:04.5 text": minutes, seconds and an optional fraction, then the line.
const QRegularExpression& timedLinePattern()
{
    // Minutes take any number of digits, seconds 00 to 59, the fraction one to three digits, and
    // whitespace must separate the time from the text.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+):([0-5]\\d)(?:\\.(\\d{1,3}))?\\s+(\\S.*)$"));
    return pattern;
}

int fractionMs(const QString& digits)
{
    // Pads on the right to milliseconds: "5" becomes "500", "05" becomes "050", i.e. 50 ms.
    return digits.isEmpty() ? 0 : digits.leftJustified(3, QLatin1Char('0')).toInt();
}

std::optional<CCatalogueSong::Art> artKind(const QString& value)
{
    if (value == QLatin1String("all"))
        return CCatalogueSong::ART_ALL;
    if (value == QLatin1String("small"))
        return CCatalogueSong::ART_SMALL_ONLY;
    if (value == QLatin1String("large-missing"))
        return CCatalogueSong::ART_LARGE_MISSING;
    return std::nullopt;
}

std::optional<CCatalogueSong::Thumbnail> thumbnailKind(const QString& value)
{
    // A video line without a sixth part means a drawn picture.
    if (value.isEmpty() || value == QLatin1String("picture"))
        return CCatalogueSong::THUMBNAIL_PICTURE;
    if (value == QLatin1String("none"))
        return CCatalogueSong::THUMBNAIL_NONE;
    if (value == QLatin1String("missing"))
        return CCatalogueSong::THUMBNAIL_MISSING;
    return std::nullopt;
}

} // namespace

bool CCatalogueReader::read(const QString& path)
{
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot open the file"));
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        // Counted before the line is handled, so fail() reports line numbers starting at 1.
        ++m_lineNumber;
        if (!readLine(in.readLine()))
            return false;
    }
    return true;
}

bool CCatalogueReader::readLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
        // A blank line ends any lyric section, so a lyric cannot hold an empty line.
        m_section = SECTION_KEYS;
        return true;
    }
    // Inside a lyric section "#" and ":" mean nothing; the whole trimmed line is lyric text.
    if (m_section != SECTION_KEYS)
        return readLyricLine(trimmed);
    if (trimmed.startsWith(QLatin1Char('#')))
        return true;
    const int colon = trimmed.indexOf(QLatin1Char(':'));
    // Refuses both a missing colon (-1) and an empty key (0).
    if (colon < 1)
        return fail(QStringLiteral("expected \"key: value\""));
    return readKey(trimmed.left(colon), trimmed.mid(colon + 1).trimmed());
}

bool CCatalogueReader::readKey(const QString& key, const QString& value)
{
    if (key == QLatin1String("artist")) {
        // A new artist also clears every album detail.
        m_album = CCatalogueSong();
        m_album.artist = value;
    } else if (key == QLatin1String("album")) {
        // A new album keeps the artist but resets genre, year and art.
        const QString artist = m_album.artist;
        m_album = CCatalogueSong();
        m_album.artist = artist;
        m_album.album = value;
    } else if (key == QLatin1String("song")) {
        if (m_album.artist.isEmpty() || value.isEmpty())
            return fail(QStringLiteral("a song needs an artist before it and a title"));
        // Appends a copy of the album details, then sets the title on that copy only.
        m_songs.append(m_album);
        m_songs.last().title = value;
    } else if (key == QLatin1String("video")) {
        return readVideo(value);
    } else if (key == QLatin1String("timed")) {
        return startSection(SECTION_TIMED);
    } else if (key == QLatin1String("lines")) {
        return startSection(SECTION_UNTIMED);
    } else {
        return readAlbumDetail(key, value);
    }
    return true;
}

bool CCatalogueReader::readAlbumDetail(const QString& key, const QString& value)
{
    if (key == QLatin1String("genre")) {
        m_album.genre = value;
    } else if (key == QLatin1String("year")) {
        bool ok = false;
        m_album.year = value.toInt(&ok);
        if (!ok)
            return fail(QStringLiteral("the year is not a number"));
    } else if (key == QLatin1String("art")) {
        const std::optional<CCatalogueSong::Art> art = artKind(value);
        if (!art)
            return fail(QStringLiteral("art is one of all, small, large-missing"));
        m_album.art = *art;
    } else {
        return fail(QStringLiteral("unknown key \"%1\"").arg(key));
    }
    return true;
}

bool CCatalogueReader::startSection(Section section)
{
    // Lyric sections attach to the latest song; once that song has lines, a second section is
    // refused.
    CCatalogueSong* pSong = currentSong();
    if (!pSong)
        return fail(QStringLiteral("lyric lines need a song before them"));
    if (!pSong->lines.isEmpty())
        return fail(QStringLiteral("the song has its lyric already"));
    m_section = section;
    return true;
}

bool CCatalogueReader::readLyricLine(const QString& line)
{
    CCatalogueSong::Line lyricLine;
    lyricLine.text = line;
    if (m_section == SECTION_TIMED) {
        const QRegularExpressionMatch match = timedLinePattern().match(line);
        if (!match.hasMatch())
            return fail(QStringLiteral("expected \"m:ss.f text\""));
        // Example: "1:04.5 Hello" gives (1 * 60 + 4) * 1000 + 500 = 64500 ms with text "Hello".
        lyricLine.timing = (match.captured(1).toInt() * SECONDS_PER_MINUTE
                            + match.captured(2).toInt()) * MS_PER_SECOND
                           + fractionMs(match.captured(3));
        lyricLine.text = match.captured(4);
        QList<CCatalogueSong::Line>& lines = currentSong()->lines;
        // Timings must rise strictly within a song; an equal timing is refused as well.
        if (!lines.isEmpty() && lines.last().timing >= lyricLine.timing)
            return fail(QStringLiteral("the timings must increase"));
    }
    // Untimed lines keep the default timing UNTIMED.
    currentSong()->lines.append(lyricLine);
    return true;
}

// "video: ID | title | views | rating | seconds [| picture, none or missing]"
bool CCatalogueReader::readVideo(const QString& value)
{
    CCatalogueSong* pSong = currentSong();
    const QStringList parts = value.split(QLatin1Char('|'));
    // Five or six parts: the thumbnail kind is optional.
    if (!pSong || parts.size() < 5 || parts.size() > 6)
        return fail(
            QStringLiteral("a video of a song is \"ID | title | views | rating | seconds\""));
    CCatalogueSong::Video video;
    video.id = parts[0].trimmed();
    video.title = parts[1].trimmed();
    bool viewsOk = false, ratingOk = false, secondsOk = false;
    video.views = parts[2].trimmed().toLongLong(&viewsOk);
    video.rating = parts[3].trimmed().toDouble(&ratingOk);
    video.seconds = parts[4].trimmed().toInt(&secondsOk);
    const std::optional<CCatalogueSong::Thumbnail> thumbnail =
        thumbnailKind(parts.size() > 5 ? parts[5].trimmed() : QString());
    // Any number that does not parse or an unknown thumbnail kind refuses the whole line.
    if (video.id.isEmpty() || !viewsOk || !ratingOk || !secondsOk || !thumbnail)
        return fail(QStringLiteral("a video has an id, numbers and a thumbnail kind"));
    video.thumbnail = *thumbnail;
    pSong->videos.append(video);
    return true;
}

CCatalogueSong* CCatalogueReader::currentSong()
{
    return m_songs.isEmpty() ? nullptr : &m_songs.last();
}

bool CCatalogueReader::fail(const QString& message)
{
    // Gives "path:line: message", e.g. "songs.txt:12: unknown key "mood"".
    m_error = QStringLiteral("%1:%2: %3").arg(m_path).arg(m_lineNumber).arg(message);
    return false;
}

} // namespace Orvik

// Writes the demo music: every song of the catalogue as a tagged MP3 below MUSIC_DIR, in
// ARTIST/ALBUM/"ARTIST - TITLE.mp3". Songs with timed lyrics have their lines spoken at their
// timings over a soft pad; the others are a short pad alone, each in a key of its own. The songs
// are made in parallel.
// Usage: demomusic CATALOGUE_DIR MUSIC_DIR
#include "services/ccataloguereader.h"
#include "services/generator/cdemosongwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

#include <taglib/id3v2framefactory.h>

#include <cstdio>

using namespace Orvik;

namespace {

constexpr int KEYS = 12;
// Keys a fifth apart, so that neighbouring songs differ clearly in pitch.
constexpr int KEY_STEP = 7;

// Characters that file systems refuse in a name become "-", and dots or blanks at either end go
// (no hidden files); letters of any script stay.
QString safeName(const QString& name)
{
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    static const QRegularExpression edges(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    QString safe = QString(name).replace(unsafe, QStringLiteral("-")).remove(edges);
    return safe.isEmpty() ? QStringLiteral("-") : safe;
}

QString songPath(const QString& musicDir, const CCatalogueSong& song)
{
    return QStringLiteral("%1/%2/%3/%4 - %5.mp3")
        .arg(musicDir, safeName(song.artist), safeName(song.album), safeName(song.artist),
             safeName(song.title));
}

// Runs one writer a song on the thread pool; false when any song failed (each named on stderr).
bool writeSongs(const QList<CCatalogueSong>& songs, const QString& musicDir)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "demomusic: no scratch folder: %s\n",
                     qPrintable(scratch.errorString()));
        return false;
    }
    QMutex failureLock;
    bool failed = false;
    auto fail = [&failureLock, &failed](const QString& path, const QString& message) {
        QMutexLocker locker(&failureLock);
        std::fprintf(stderr, "demomusic: %s: %s\n", qPrintable(path), qPrintable(message));
        failed = true;
    };
    QHash<QString, int> albumTracks;
    for (int index = 0; index < songs.size(); ++index) {
        const CCatalogueSong& song = songs[index];
        const int track = ++albumTracks[song.artist + QLatin1Char('\n') + song.album];
        const QString path = songPath(musicDir, song);
        const QString scratchFolder = scratch.filePath(QString::number(index));
        if (!QDir().mkpath(scratchFolder) || !QDir().mkpath(QFileInfo(path).path())) {
            fail(path, QStringLiteral("cannot make its folders"));
            break;
        }
        QThreadPool::globalInstance()->start([&fail, song, track, index, path, scratchFolder] {
            CDemoSongWriter writer(scratchFolder);
            if (!writer.write(song, track, index * KEY_STEP % KEYS, path))
                fail(path, writer.error());
        });
    }
    QThreadPool::globalInstance()->waitForDone();
    return !failed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: demomusic CATALOGUE_DIR MUSIC_DIR\n");
        return 2;
    }
    CCatalogueReader reader;
    if (!reader.read(arguments[1] + QStringLiteral("/songs.txt"))) {
        std::fprintf(stderr, "demomusic: %s\n", qPrintable(reader.error()));
        return 1;
    }
    // Tags in UTF-8, so that names in any script keep their letters.
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(TagLib::String::UTF8);
    return writeSongs(reader.songs(), arguments[2]) ? 0 : 1;
}

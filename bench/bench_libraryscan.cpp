// Files per second of a library scan beside a bare loop doing the same work: read each file's
// tags with TagLib and write its rows (artist, album, song) into SQLite, in one transaction with
// statements prepared once. Also times reading the whole song list back. Build with
// -DCMAKE_BUILD_TYPE=Release and run by hand.
#include "library/cmediagrabber.h"
#include "library/cmediastorage.h"
#include "tests/support/mediafixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QResource>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <cstdio>

// Resource bundles are registered outside any namespace.
static void registerLibraryBundle()
{
    Q_INIT_RESOURCE(res_library);
}

using namespace Orvik;

namespace {

const int FOLDERS = 100;
const int FILES_PER_FOLDER = 100;
const int FILES = FOLDERS * FILES_PER_FOLDER;
const int ROUNDS = 5; // the best round counts
const char BARE_CONNECTION[] = "bare loop";

bool buildTree(const QString& root)
{
    for (int folder = 0; folder < FOLDERS; ++folder) {
        for (int file = 0; file < FILES_PER_FOLDER; ++file) {
            const QString path =
                QStringLiteral("%1/artist %2/song %3.mp3").arg(root).arg(folder).arg(file);
            const Test::Mp3Tags tags{QStringLiteral("Artist %1").arg(folder),
                                     QStringLiteral("Album %1").arg(folder * 3 + file % 3),
                                     QStringLiteral("Song %1 of %2").arg(file).arg(folder)};
            if (!Test::writeMp3(path, tags))
                return false;
        }
    }
    return true;
}

QString tagText(const TagLib::String& text)
{
    return QString::fromStdWString(text.toWString());
}

// The bare loop writes the same rows into a copy of the empty library, each statement prepared
// once: the id of a name is looked up and the name inserted when it is new.
class BareLibrary
{
public:
    explicit BareLibrary(const QString& path)
        : m_database(
              QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(BARE_CONNECTION)))
    {
        const QResource empty(QStringLiteral(":/res_library/db/medialibrary.sqlite"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(qUncompress(empty.data(), int(empty.size())));
        file.close();
        m_database.setDatabaseName(path);
        m_database.open();
        m_findArtist = prepared("select id from artists where name=?");
        m_insertArtist = prepared("insert into artists (name) values (?)");
        m_findAlbum = prepared("select id from albums where name=?");
        m_insertAlbum = prepared("insert into albums (name) values (?)");
        m_insertSong =
            prepared("insert into songs (name, uri, artist_id, album_id) values (?, ?, ?, ?)");
    }

    ~BareLibrary()
    {
        for (QSqlQuery* pQuery :
             {&m_findArtist, &m_insertArtist, &m_findAlbum, &m_insertAlbum, &m_insertSong})
            *pQuery = QSqlQuery();
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(BARE_CONNECTION));
    }

    QSqlDatabase& database() { return m_database; }

    void addSong(const QString& artist, const QString& album, const QString& title,
                 const QString& uri)
    {
        m_insertSong.bindValue(0, title);
        m_insertSong.bindValue(1, uri);
        m_insertSong.bindValue(2, idOf(artist, m_findArtist, m_insertArtist));
        m_insertSong.bindValue(3, idOf(album, m_findAlbum, m_insertAlbum));
        m_insertSong.exec();
    }

private:
    QSqlQuery prepared(const char* sql)
    {
        QSqlQuery query(m_database);
        query.prepare(QLatin1String(sql));
        return query;
    }

    static int idOf(const QString& name, QSqlQuery& find, QSqlQuery& insert)
    {
        find.bindValue(0, name);
        find.exec();
        const int id = find.next() ? find.value(0).toInt() : -1;
        find.finish();
        if (id != -1)
            return id;
        insert.bindValue(0, name);
        insert.exec();
        return insert.lastInsertId().toInt();
    }

    QSqlDatabase m_database;
    QSqlQuery m_findArtist;
    QSqlQuery m_insertArtist;
    QSqlQuery m_findAlbum;
    QSqlQuery m_insertAlbum;
    QSqlQuery m_insertSong;
};

// Seconds for the bare loop over every media file under the root.
double bareLoop(const QString& root, const QString& databasePath)
{
    BareLibrary library(databasePath);
    QElapsedTimer clock;
    clock.start();
    library.database().transaction();
    QDirIterator files(root, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const TagLib::FileRef reference(path.toUtf8().constData(), true,
                                        TagLib::AudioProperties::Average);
        const TagLib::Tag* pTag = reference.isNull() ? nullptr : reference.tag();
        if (pTag) {
            library.addSong(tagText(pTag->artist()), tagText(pTag->album()), tagText(pTag->title()),
                            QStringLiteral("file://") + path);
        }
    }
    library.database().commit();
    return clock.nsecsElapsed() / 1e9;
}

double timeScan(const QString& root)
{
    QElapsedTimer clock;
    clock.start();
    CMediaGrabber::getInstance()->grab({root});
    return clock.nsecsElapsed() / 1e9;
}

double timeReadBack(int* pCount)
{
    QList<CSong> songs;
    QElapsedTimer clock;
    clock.start();
    CMediaStorage::getInstance()->retrieveSongs(songs, -1, 0);
    const double seconds = clock.nsecsElapsed() / 1e9;
    *pCount = songs.size();
    return seconds;
}

int runBenchmark()
{
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("music"));
    qputenv("HOME", work.filePath(QStringLiteral("home")).toLocal8Bit());
    QElapsedTimer clock;
    clock.start();
    if (!buildTree(root)) {
        std::fprintf(stderr, "cannot write the media files\n");
        return 1;
    }
    std::printf("%d tagged MP3 files in %d folders written in %.1f s\n", FILES, FOLDERS,
                clock.nsecsElapsed() / 1e9);

    // Rounds alternate, so that both sides meet the same state of the caches.
    const QString bareDatabase = work.filePath(QStringLiteral("bare.sqlite"));
    double scan = 0;
    double bare = 0;
    double readBack = 0;
    int count = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const double scanRound = timeScan(root);
        const double readBackRound = timeReadBack(&count);
        const double bareRound = bareLoop(root, bareDatabase);
        scan = round == 0 ? scanRound : std::min(scan, scanRound);
        readBack = round == 0 ? readBackRound : std::min(readBack, readBackRound);
        bare = round == 0 ? bareRound : std::min(bare, bareRound);
    }

    std::printf("best of %d rounds\n", ROUNDS);
    std::printf("bare loop (TagLib, prepared statements): %8.0f files/s\n", FILES / bare);
    std::printf("library scan:                          %8.0f files/s  (%.2f of the bare loop)\n",
                FILES / scan, bare / scan);
    std::printf("reading %d songs back:              %8.1f ms    (%.3f of the scan time)\n", count,
                readBack * 1e3, readBack / scan);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerLibraryBundle();
    int result = 0;
    QTimer::singleShot(0, &app, [&] {
        result = runBenchmark();
        app.quit();
    });
    app.exec();
    return result;
}

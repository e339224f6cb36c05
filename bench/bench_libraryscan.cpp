// Files per second of a library scan beside a bare loop doing the same work in the same run: walk
// the folders once, read each media file's tags with TagLib and insert its song, with its artist
// and album, through the sqlite3 C API into the library's schema (indexes included), with
// statements prepared once, in one transaction. The tree looks like a user's music folder: 100
// folders of tagged MP3 files, about 1% of them untagged or unreadable WMA files, and a cover
// picture and a text file in each folder. Also times reading the whole song list back. Build with
// -DCMAKE_BUILD_TYPE=Release and run by hand: bench_libraryscan [media files ...]
// (10000 and 40000 by default).
#include "library/cmediagrabber.h"
#include "library/cmediastorage.h"
#include "tests/support/mediafixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>

#include <dirent.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

// Resource bundles are registered outside any namespace.
static void registerLibraryBundle()
{
    // Called from main before any scan. BareLoop reads the empty library from this bundle.
    Q_INIT_RESOURCE(res_library);
}

using namespace Orvik;

namespace {

// Each folder gets files / FOLDERS files, so only a multiple of 100 is written whole. For example,
// 10050 writes 100 a folder, 10000 in all, and the final song count then differs from the size
// asked.
const int FOLDERS = 100;
const int PAIRS = 5; // the median counts
// Used only when no sizes are given on the command line.
const int DEFAULT_SIZES[] = {10000, 40000};
// Within every hundred files of a folder: one MP3 without tags (named "artist-title") and one
// WMA file that TagLib cannot read; both are stored from their names.
const int UNTAGGED_SLOT = 37;
const int FOREIGN_SLOT = 71;
// slot = file % SLOTS, so a folder of 100 files has exactly one untagged and one WMA file. A
// folder with 37 files or fewer has neither.
const int SLOTS = 100;

// The folder number becomes the artist. Stops at the first failed write and reports false.
bool buildFolder(const QString& folder, int number, int files)
{
    for (int file = 0; file < files; ++file) {
        const int slot = file % SLOTS;
        bool written = false;
        if (slot == UNTAGGED_SLOT) {
            written = Test::writeMp3(QStringLiteral("%1/Loose Artist %2-Untitled %3.mp3")
                                         .arg(folder)
                                         .arg(number)
                                         .arg(file));
        } else if (slot == FOREIGN_SLOT) {
            written = Test::writeFile(QStringLiteral("%1/Voice %2-Memo %3.wma")
                                          .arg(folder)
                                          .arg(number)
                                          .arg(file),
                                      QByteArray(2048, 'w'));
        } else {
            // Each folder spreads its songs over three albums. For example, folder 2, file 4 gives
            // "Album 7" (2 * 3 + 4 % 3).
            const Test::Mp3Tags tags{QStringLiteral("Artist %1").arg(number),
                                     QStringLiteral("Album %1").arg(number * 3 + file % 3),
                                     QStringLiteral("Song %1 of %2").arg(file).arg(number)};
            written = Test::writeMp3(QStringLiteral("%1/song %2.mp3").arg(folder).arg(file), tags);
        }
        if (!written)
            return false;
    }
    // Two non-media files per folder, which the scan has to pass over. These are the 2 * FOLDERS
    // other files in the printout.
    return Test::writeFile(folder + QStringLiteral("/cover.jpg"), QByteArray(8192, 'j')) &&
           Test::writeFile(folder + QStringLiteral("/notes.txt"), QByteArray("liner notes\n"));
}

bool buildTree(const QString& root, int files)
{
    for (int folder = 0; folder < FOLDERS; ++folder) {
        if (!buildFolder(QStringLiteral("%1/artist %2").arg(root).arg(folder), folder,
                         files / FOLDERS))
            return false;
    }
    return true;
}

// Case-insensitive test of the last four characters, so "a.MP3" counts. Names shorter than four
// characters are rejected before the pointer arithmetic.
bool isMediaFile(const char* name)
{
    const size_t length = strlen(name);
    return length >= 4 && (strcasecmp(name + length - 4, ".mp3") == 0 ||
                           strcasecmp(name + length - 4, ".wma") == 0);
}

// The bare loop: a fresh copy of the empty library, the statements prepared once, the ids of the
// names seen so far kept in memory.
class BareLoop
{
public:
    // Truncates and rewrites the file from the bundled empty library, so each run starts from no
    // rows. The open has no create flag, so it relies on that file being written.
    explicit BareLoop(const QString& path)
    {
        const QResource empty(QStringLiteral(":/res_library/db/medialibrary.sqlite"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The bundle's bytes go through qUncompress, so they must be in qCompress format.
        file.write(qUncompress(empty.data(), int(empty.size())));
        file.close();
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_pDatabase, SQLITE_OPEN_READWRITE,
                        nullptr);
        m_pInsertArtist = prepared("insert into artists (name) values (?)");
        m_pInsertAlbum = prepared("insert into albums (name) values (?)");
        m_pInsertSong =
            prepared("insert into songs (name, uri, artist_id, album_id) values (?, ?, ?, ?)");
    }

    ~BareLoop()
    {
        for (sqlite3_stmt* pStatement : {m_pInsertArtist, m_pInsertAlbum, m_pInsertSong})
            sqlite3_finalize(pStatement);
        sqlite3_close(m_pDatabase);
    }

    // A single transaction around the whole walk, so each insert does not commit on its own.
    void run(const QString& root)
    {
        sqlite3_exec(m_pDatabase, "begin", nullptr, nullptr, nullptr);
        // One string buffer is extended and cut back by walk() for the whole tree.
        std::string path = QFile::encodeName(root).toStdString();
        walk(path);
        sqlite3_exec(m_pDatabase, "commit", nullptr, nullptr, nullptr);
    }

private:
    sqlite3_stmt* prepared(const char* sql)
    {
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(m_pDatabase, sql, -1, &pStatement, nullptr);
        return pStatement;
    }

    // Depth-first walk. A folder that cannot be opened is passed over without notice.
    void walk(std::string& path)
    {
        DIR* pDir = opendir(path.c_str());
        if (!pDir)
            return;
        const size_t length = path.size();
        while (const dirent* pEntry = readdir(pDir)) {
            // This covers "." and ".." as well as hidden entries.
            if (pEntry->d_name[0] == '.')
                continue;
            path.append(1, '/').append(pEntry->d_name);
            bool folder = pEntry->d_type == DT_DIR;
            bool file = pEntry->d_type == DT_REG;
            struct stat status;
            // Some file systems report DT_UNKNOWN. stat follows a link, so a link to a folder is
            // walked and a link to a file is read.
            if ((pEntry->d_type == DT_UNKNOWN || pEntry->d_type == DT_LNK) &&
                stat(path.c_str(), &status) == 0) {
                folder = S_ISDIR(status.st_mode);
                file = S_ISREG(status.st_mode);
            }
            if (folder)
                walk(path);
            else if (file && isMediaFile(pEntry->d_name))
                addFile(path);
            // Cuts the name off again, so the next entry is appended to the parent folder's path.
            path.resize(length);
        }
        closedir(pDir);
    }

    // A reference that is null or has an empty tag leaves title, artist and album empty. This is
    // the case for the WMA files and the untagged MP3s, so their song row has an empty name and
    // ids of -1.
    void addFile(const std::string& path)
    {
        const TagLib::FileRef reference(path.c_str(), true, TagLib::AudioProperties::Average);
        const TagLib::Tag* pTag = reference.isNull() ? nullptr : reference.tag();
        std::string title;
        std::string artist;
        std::string album;
        if (pTag && !pTag->isEmpty()) {
            title = pTag->title().to8Bit(true);
            artist = pTag->artist().to8Bit(true);
            album = pTag->album().to8Bit(true);
        }
        const std::string uri = "file://" + path;
        // SQLITE_STATIC is enough because step() runs before title and uri go out of scope.
        sqlite3_bind_text(m_pInsertSong, 1, title.data(), int(title.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_pInsertSong, 2, uri.data(), int(uri.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_pInsertSong, 3, idOf(artist, m_artistIds, m_pInsertArtist));
        sqlite3_bind_int(m_pInsertSong, 4, idOf(album, m_albumIds, m_pInsertAlbum));
        step(m_pInsertSong);
    }

    // A name seen before gets its cached id without touching the database. The first sight inserts
    // a row and caches its rowid, so "Artist 5" is inserted once and every later song reuses its
    // id.
    int idOf(const std::string& name, std::unordered_map<std::string, int>& ids,
             sqlite3_stmt* pInsert)
    {
        // An empty name is never inserted and maps to -1.
        if (name.empty())
            return -1;
        const auto found = ids.find(name);
        if (found != ids.end())
            return found->second;
        sqlite3_bind_text(pInsert, 1, name.data(), int(name.size()), SQLITE_STATIC);
        step(pInsert);
        const int id = int(sqlite3_last_insert_rowid(m_pDatabase));
        ids.emplace(name, id);
        return id;
    }

    // Reset readies the statement for the next binding.
    static void step(sqlite3_stmt* pStatement)
    {
        sqlite3_step(pStatement);
        sqlite3_reset(pStatement);
    }

    sqlite3* m_pDatabase = nullptr;
    sqlite3_stmt* m_pInsertArtist = nullptr;
    sqlite3_stmt* m_pInsertAlbum = nullptr;
    sqlite3_stmt* m_pInsertSong = nullptr;
    std::unordered_map<std::string, int> m_artistIds;
    std::unordered_map<std::string, int> m_albumIds;
};

double seconds(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e9;
}

// CPU time of the whole process, so work on any of its threads counts.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// The time of one side: elapsed, and of the processor (which other work on a shared machine
// disturbs less).
struct Times
{
    double elapsed = 0;
    double processor = 0;
};

// Runs work once, read by both clocks at once.
template <class Work>
Times timeOf(Work work)
{
    const double processorStart = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    work();
    // Process time is taken on both sides of the wall clock, so any thread work of the scan is
    // included in it.
    return {seconds(clock), processorSeconds() - processorStart};
}

// Times one read of the whole song list from the storage singleton, and returns the number of
// songs through pCount.
double timeReadBack(int* pCount)
{
    QList<CSong> songs;
    QElapsedTimer clock;
    clock.start();
    CMediaStorage::getInstance()->retrieveSongs(songs, -1, 0);
    *pCount = songs.size();
    return seconds(clock);
}

// Takes a copy to sort. With PAIRS = 5 this is the third value; with an even count it is the upper
// middle one.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool benchmark(const QTemporaryDir& work, int files)
{
    // Each size gets its own tree in the same temporary folder, such as "music 10000".
    const QString root = work.filePath(QStringLiteral("music %1").arg(files));
    QElapsedTimer clock;
    clock.start();
    if (!buildTree(root, files)) {
        std::fprintf(stderr, "cannot write the media files\n");
        return false;
    }
    std::printf("\n%d media files (1%% untagged, 1%% unreadable WMA) and %d other files in %d "
                "folders, written in %.1f s\n",
                files, 2 * FOLDERS, FOLDERS, seconds(clock));

    // The two sides alternate, so that both meet the same state of the caches.
    const QString bareDatabase = work.filePath(QStringLiteral("bare.sqlite"));
    std::vector<double> scans;
    std::vector<double> bares;
    std::vector<double> ratios;
    std::vector<double> processorRatios;
    std::vector<double> readBacks;
    int count = 0;
    for (int pair = 0; pair < PAIRS; ++pair) {
        const Times scan = timeOf([&] { CMediaGrabber::getInstance()->grab({root}); });
        readBacks.push_back(timeReadBack(&count));
        // The BareLoop temporary is built, run and destroyed inside the timing. Copying the empty
        // library, preparing and closing all count as part of the bare side.
        const Times bare = timeOf([&] { BareLoop(bareDatabase).run(root); });
        scans.push_back(scan.elapsed);
        bares.push_back(bare.elapsed);
        // Above 1 means the scan was faster. For example, bare 2.0 s against scan 1.6 s gives
        // 1.25.
        ratios.push_back(bare.elapsed / scan.elapsed);
        processorRatios.push_back(bare.processor / scan.processor);
        std::printf("pair %d: scan %.3f s, bare loop %.3f s, ratio %.2f (processor time %.2f)\n",
                    pair + 1, scan.elapsed, bare.elapsed, ratios.back(), processorRatios.back());
    }
    const double scan = median(scans);
    const double bare = median(bares);
    std::printf("median of %d pairs, %d files\n", PAIRS, files);
    std::printf("bare loop (readdir, TagLib, sqlite3):  %8.0f files/s  %6.1f us a file\n",
                files / bare, bare / files * 1e6);
    std::printf("library scan:                          %8.0f files/s  %6.1f us a file\n",
                files / scan, scan / files * 1e6);
    std::printf("ratio (bare loop time / scan time):    %8.2f  (%.2f to %.2f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("ratio of processor times:              %8.2f\n", median(processorRatios));
    std::printf("reading %d songs back:              %8.1f ms\n", count, median(readBacks) * 1e3);
    // count comes from the read after the last scan.
    if (count != files)
        std::fprintf(stderr, "the library holds %d songs of %d files\n", count, files);
    return count == files;
}

int runBenchmark(const QStringList& arguments)
{
    QTemporaryDir work;
    // Set before anything touches the library, so whatever the program keeps under HOME lands in
    // the temporary folder and is removed with it.
    qputenv("HOME", work.filePath(QStringLiteral("home")).toLocal8Bit());
    std::vector<int> sizes(std::begin(DEFAULT_SIZES), std::end(DEFAULT_SIZES));
    if (!arguments.isEmpty()) {
        sizes.clear();
        for (const QString& argument : arguments)
            sizes.push_back(argument.toInt());
    }
    for (const int files : sizes) {
        // Below FOLDERS, files / FOLDERS would be 0 and no media file would be written.
        if (files < FOLDERS || !benchmark(work, files))
            return 1;
    }
    return 0;
}

// The scan's debug messages (a few for every scan) would bury the figures.
void dropDebugMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only debug messages are dropped. Warnings and worse still reach stderr.
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before the application object, so messages from its construction are filtered too.
    qInstallMessageHandler(dropDebugMessages);
    QCoreApplication app(argc, argv);
    registerLibraryBundle();
    int result = 0;
    // Deferred with a zero timer so the benchmark runs inside the running event loop. The exit
    // code is carried out through result after exec() returns.
    QTimer::singleShot(0, &app, [&] {
        result = runBenchmark(app.arguments().mid(1));
        app.quit();
    });
    app.exec();
    return result;
}

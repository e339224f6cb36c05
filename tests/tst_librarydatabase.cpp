// The media library's database file: made from the compiled-in template, kept to its committed
// rows after a writer was killed, reported when it is no library database, and closed safely at
// exit whatever happened to it. Each scenario runs in a process of its own with its own home.
#include "library/cmediastorage.h"
#include "tests/support/libraryfile.h"
#include "tests/support/mediafixture.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QResource>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

using namespace Orvik;
using Test::environmentWithHome;
using Test::LibraryFileReader;
using Test::libraryFileUnder;
using Test::say;

// Resource bundles are registered and dropped outside any namespace.
static void dropLibraryBundle()
{
    // Dropping the compiled-in library bundle leaves any template to come only from a resource
    // file registered afterwards.
    Q_CLEANUP_RESOURCE(res_library);
}

namespace {

// Songs committed before the killed writer's second transaction; after recovery exactly this many
// must remain.
const int COMMITTED_SONGS = 300;
// Suffix of the rollback journal that SQLite keeps beside the database file while a transaction
// writes to it.
const char JOURNAL_SUFFIX[] = "-journal";
// Byte size of the unpacked template. The created library file must have this size, and the
// random-noise file is made the same length.
const int TEMPLATE_SIZE = 13312;

QString songUri(int number)
{
    return QStringLiteral("file:///music/song%1.mp3").arg(number);
}

// Each scenario prints one such line, which the parent compares.
QString readiness(const CMediaStorage* pStorage)
{
    return pStorage->isDatabaseReady() ? QStringLiteral("ready") : QStringLiteral("not ready");
}

// Reads the compiled-in template resource and unpacks it with qUncompress; the refusal case's data
// checks that the result is TEMPLATE_SIZE bytes.
QByteArray templateBytes()
{
    const QResource resource(QStringLiteral(":/res_library/db/medialibrary.sqlite"));
    return qUncompress(resource.data(), int(resource.size()));
}

} // namespace

MELODARA_SCENARIO(openLibrary)
{
    QCoreApplication app(argc, argv);
    // The first getInstance() opens the library, creating it from the template under the
    // scenario's home when no file exists.
    say(readiness(CMediaStorage::getInstance()));
    return 0;
}

// Opens the library with the template taken from the given compiled resource file.
MELODARA_SCENARIO(openLibraryWithTemplate)
{
    QCoreApplication app(argc, argv);
    // The compiled-in bundle is dropped first, so only the file named by argv[1] can supply the
    // template; exit code 2 means that file was missing or could not be registered.
    dropLibraryBundle();
    if (argc < 2 || !QResource::registerResource(QString::fromLocal8Bit(argv[1])))
        return 2;
    say(readiness(CMediaStorage::getInstance()));
    return 0;
}

MELODARA_SCENARIO(countSongs)
{
    QCoreApplication app(argc, argv);
    QList<CSong> songs;
    // Opening the library over the journal left by the killed writer must show only the committed
    // songs.
    CMediaStorage::getInstance()->retrieveSongs(songs, -1, 0);
    say(QStringLiteral("songs %1").arg(songs.size()));
    return 0;
}

MELODARA_SCENARIO(refreshLibrary)
{
    QCoreApplication app(argc, argv);
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    // The refresh runs first. The parent expects the library to be ready, empty and intact
    // afterwards, with the stale journal gone rather than replayed onto the new file.
    pStorage->removeAllRecords();
    say(readiness(pStorage));
    QList<CSong> songs;
    pStorage->retrieveSongs(songs, -1, 0);
    say(QStringLiteral("songs %1").arg(songs.size()));
    pStorage->addSong(QStringLiteral("artist"), QStringLiteral("album"), QStringLiteral("title"),
                      songUri(0));
    // The integrity check runs on a connection of its own, after one song has been written to the
    // refreshed file.
    say(QStringLiteral("integrity ") + LibraryFileReader()
                                           .column(QStringLiteral("pragma integrity_check"))
                                           .join(QLatin1Char(',')));
    return 0;
}

// A writer killed inside a transaction, over a library with committed songs: the process ends
// at once, leaving its rollback journal beside the file.
MELODARA_SCENARIO(dieInsideTransaction)
{
    QCoreApplication app(argc, argv);
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    // A small page cache makes the transaction spill into the file, as a large scan does.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("medialibrary.sqlite")))
        .exec(QStringLiteral("pragma cache_size=4"));
    // A 100-character prefix makes rows large, so that together with the small cache the
    // uncommitted pages reach the file.
    const QString longName = QStringLiteral("name ").repeated(20);
    pStorage->transaction();
    // The first batch is committed: 300 songs spread over seven albums by i % 7.
    for (int i = 0; i < COMMITTED_SONGS; ++i)
        pStorage->addSong(longName + QString::number(i), longName + QString::number(i % 7),
                          longName, songUri(i));
    pStorage->commit();
    // The second transaction is never committed. std::_Exit ends the process without running
    // destructors or exit handlers, so the database is not closed and its journal stays behind.
    pStorage->transaction();
    for (int i = COMMITTED_SONGS; i < 2 * COMMITTED_SONGS; ++i)
        pStorage->addSong(longName + QString::number(i), longName, longName, songUri(i));
    std::_Exit(0);
}

// Opens whatever lies at the library's path, reads from it, then refreshes the library.
MELODARA_SCENARIO(openAndRefreshLibrary)
{
    QCoreApplication app(argc, argv);
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    say(readiness(pStorage));
    QList<CSong> songs;
    // Prints "read" or "unread" depending on whether reading succeeds on whatever was opened, then
    // reports readiness again after the refresh.
    say(pStorage->retrieveSongs(songs, -1, 0) ? QStringLiteral("read") : QStringLiteral("unread"));
    pStorage->removeAllRecords();
    say(readiness(pStorage));
    return 0;
}

// The library cannot be made, is closed again by a refresh and by the quit step, and is
// destroyed at exit.
MELODARA_SCENARIO(quitAfterFailedCreation)
{
    QCoreApplication app(argc, argv);
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    say(readiness(pStorage));
    pStorage->removeAllRecords();
    say(readiness(pStorage));
    // The quit is queued so that exec() starts and returns normally, and the storage is then torn
    // down at exit after its failed creation.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

// Each case gets a fresh temporary home and runs its scenarios as separate processes, so the
// singleton storage opens anew each time.
class TestLibraryDatabase : public QObject
{
    Q_OBJECT

private:
    // Returns whether the killer scenario left its journal; the cases that use it require one,
    // since without it they would check nothing about recovery.
    static bool leaveJournalOfKilledWriter(const QString& home)
    {
        Test::runScenario(QStringLiteral("dieInsideTransaction"), {}, environmentWithHome(home));
        return QFile::exists(libraryFileUnder(home) + QLatin1String(JOURNAL_SUFFIX));
    }

private slots:
    void firstOpenCreatesTheEmptyTemplateDatabase()
    {
        QTemporaryDir home;
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("openLibrary"), {}, environmentWithHome(home.path()));
        QCOMPARE(result.output.trimmed(), QByteArray("ready"));
        const QString path = libraryFileUnder(home.path());
        QCOMPARE(QFileInfo(path).size(), TEMPLATE_SIZE);

        const LibraryFileReader file(path);
        QVERIFY(file.isOpen());
        // Beyond the size, the case checks the page size, the encoding, every schema object with
        // its table, each table's columns, and that all three tables are empty.
        QCOMPARE(file.column(QStringLiteral("pragma page_size")),
                 QStringList{QStringLiteral("1024")});
        QCOMPARE(file.column(QStringLiteral("pragma encoding")),
                 QStringList{QStringLiteral("UTF-8")});
        QCOMPARE(file.column(QStringLiteral("select type || ' ' || name || ' on ' || tbl_name "
                                            "from sqlite_master order by name")),
                 (QStringList{QStringLiteral("table albums on albums"),
                              QStringLiteral("table artists on artists"),
                              QStringLiteral("index idx_albums_name on albums"),
                              QStringLiteral("index idx_artists_name on albums"),
                              QStringLiteral("index idx_songs_album_id on songs"),
                              QStringLiteral("index idx_songs_artist_id on songs"),
                              QStringLiteral("index idx_songs_name on songs"),
                              QStringLiteral("index idx_songs_uri on songs"),
                              QStringLiteral("table songs on songs"),
                              QStringLiteral("table sqlite_sequence on sqlite_sequence")}));
        // Lists a table's columns as "name type", adding " not null" and " key" where set, joined
        // with ", ".
        const QString columns =
            QStringLiteral("select group_concat(name || ' ' || type || iif(\"notnull\", ' not "
                           "null', '') || iif(pk, ' key', ''), ', ') "
                           "from pragma_table_info('%1')");
        QCOMPARE(file.column(columns.arg(QStringLiteral("albums"))),
                 QStringList{QStringLiteral("id INTEGER not null key, name VARCHAR not null, "
                                            "pict_original_uri VARCHAR, pict_custom_uri VARCHAR")});
        QCOMPARE(file.column(columns.arg(QStringLiteral("artists"))),
                 QStringList{QStringLiteral("id INTEGER not null key, name VARCHAR not null")});
        QCOMPARE(file.column(columns.arg(QStringLiteral("songs"))),
                 QStringList{
                     QStringLiteral("id INTEGER not null key, name VARCHAR, uri VARCHAR not null, "
                                    "album_id INTEGER not null, artist_id INTEGER not null, "
                                    "pict_original_uri VARCHAR, pict_custom_uri VARCHAR")});
        // The three counts come back in the order songs, artists, albums.
        QCOMPARE(file.column(QStringLiteral(
                     "select count(*) from songs union all select count(*) from artists "
                     "union all select count(*) from albums")),
                 (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    }

    void templateThatDoesNotUnpackIsRefused_data()
    {
        QTest::addColumn<QByteArray>("compression");
        QTest::addColumn<QByteArray>("content");
        const QByteArray bytes = templateBytes();
        QCOMPARE(bytes.size(), TEMPLATE_SIZE);
        // The real template bytes, packed with an algorithm that qUncompress cannot read.
        QTest::newRow("zstd, which qUncompress cannot read") << QByteArray("zstd") << bytes;
        // This one unpacks, but to 20000 zero bytes rather than the template's size.
        QTest::newRow("zlib, another size") << QByteArray("zlib") << QByteArray(20000, '\0');
    }

    void templateThatDoesNotUnpackIsRefused()
    {
        QFETCH(QByteArray, compression);
        QFETCH(QByteArray, content);
        // rcc is taken from the Qt binaries; the case is skipped where it is absent.
        const QString rcc =
            QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc");
        if (!QFileInfo(rcc).isExecutable())
            QSKIP("rcc is not installed");
        QTemporaryDir work;
        QVERIFY(Test::writeFile(work.filePath(QStringLiteral("db/medialibrary.sqlite")), content));
        // The resource uses the same prefix and path as the compiled-in template, so registering
        // it supplies the template that the scenario looks up.
        QVERIFY(Test::writeFile(
            work.filePath(QStringLiteral("template.qrc")),
            "<RCC><qresource prefix=\"/res_library\"><file>db/medialibrary.sqlite</file>"
            "</qresource></RCC>"));
        const QString compiled = work.filePath(QStringLiteral("template.rcc"));
        QCOMPARE(
            QProcess::execute(rcc, {QStringLiteral("--binary"), QStringLiteral("--compress-algo"),
                                    QString::fromLatin1(compression), QStringLiteral("-o"),
                                    compiled, work.filePath(QStringLiteral("template.qrc"))}),
            0);

        QTemporaryDir home;
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("openLibraryWithTemplate"), {compiled},
                              environmentWithHome(home.path()));
        // Refusing the template must leave the storage not ready, log the failure and leave no
        // library file behind.
        QCOMPARE(result.output.trimmed(), QByteArray("not ready"));
        QVERIFY(result.errors.contains("CMediaStorage::openDatabase() failed to create database"));
        QVERIFY(!QFile::exists(libraryFileUnder(home.path())));
    }

    void killedWriterLeavesOnlyCommittedRows()
    {
        QTemporaryDir home;
        QVERIFY(leaveJournalOfKilledWriter(home.path()));
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("countSongs"), {}, environmentWithHome(home.path()));
        QCOMPARE(result.output.trimmed(), QStringLiteral("songs %1").arg(COMMITTED_SONGS).toUtf8());
    }

    void freshLibraryIsNotRolledBackByAStaleJournal()
    {
        QTemporaryDir home;
        QVERIFY(leaveJournalOfKilledWriter(home.path()));
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("refreshLibrary"), {},
                                                              environmentWithHome(home.path()));
        // The refreshed library is ready, has no songs and passes the integrity check.
        QCOMPARE(result.output.trimmed().split('\n'),
                 (QList<QByteArray>{"ready", "songs 0", "integrity ok"}));
        QVERIFY(!QFile::exists(libraryFileUnder(home.path()) + QLatin1String(JOURNAL_SUFFIX)));
    }

    // A directory cannot be removed by a refresh; a damaged file is made anew.
    void fileThatIsNoLibraryIsReportedWhenOpened_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("afterRefresh");
        QTest::addColumn<QByteArray>("damage");
        QByteArray noise(TEMPLATE_SIZE, '\0');
        // A fixed seed makes the noise the same on every run; the whole buffer is filled as
        // TEMPLATE_SIZE / 4 words.
        QRandomGenerator(12).fillRange(reinterpret_cast<quint32*>(noise.data()),
                                       noise.size() / int(sizeof(quint32)));
        // Half of the real template, so the file begins like a database but breaks off.
        QTest::newRow("truncated") << templateBytes().left(TEMPLATE_SIZE / 2) << false << "ready"
                                   << QByteArray("malformed");
        QTest::newRow("random bytes")
            << noise << false << "ready" << QByteArray("file is not a database");
        // A directory leaves the storage not ready even after the refresh, while damaged files are
        // replaced and become ready.
        QTest::newRow("a directory in its place")
            << QByteArray() << true << "not ready" << QByteArray("it is a directory");
    }

    void fileThatIsNoLibraryIsReportedWhenOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, directory);
        QFETCH(QString, afterRefresh);
        QFETCH(QByteArray, damage);
        QTemporaryDir home;
        const QString path = libraryFileUnder(home.path());
        // A directory or a file is placed where the library file belongs.
        QVERIFY(directory ? QDir().mkpath(path) : Test::writeFile(path, content));

        const Test::ScenarioResult result = Test::runScenario(
            QStringLiteral("openAndRefreshLibrary"), {}, environmentWithHome(home.path()));
        // Opening must fail, reading must fail, and the refresh gives the row's expected state.
        QCOMPARE(result.lines(), (QStringList{QStringLiteral("not ready"),
                                              QStringLiteral("unread"), afterRefresh}));
        // The log must name the path as not being a library, carry the row's damage text, and
        // contain no parameter mismatch from a query run on a failed database; each check prints
        // the full log when it fails.
        QVERIFY2(result.errors.contains("CMediaStorage::openDatabase() not a media library "
                                        "database: " +
                                        QFile::encodeName(path)),
                 result.errors.constData());
        QVERIFY2(result.errors.contains(damage), result.errors.constData());
        QVERIFY2(!result.errors.contains("Parameter count mismatch"), result.errors.constData());
    }

    void failedCreationClosesSafelyAtExit()
    {
        QTemporaryDir home;
        // A plain file where the library's folder belongs.
        const QString folder = QFileInfo(libraryFileUnder(home.path())).absolutePath();
        QVERIFY(Test::writeFile(folder, "not a folder"));
        const Test::ScenarioResult result = Test::runScenario(
            QStringLiteral("quitAfterFailedCreation"), {}, environmentWithHome(home.path()));
        // The scenario must exit normally with code 0, report not ready both before and after the
        // refresh, and log the path failure.
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.lines(), (QStringList{QStringLiteral("not ready"),
                                              QStringLiteral("not ready")}));
        QVERIFY2(result.errors.contains("CMediaStorage::createDatabase() failed to create db path"),
                 result.errors.constData());
    }
};

MELODARA_TEST_MAIN(TestLibraryDatabase)
#include "tst_librarydatabase.moc"

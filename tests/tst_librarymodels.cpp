// The library list models read from a real media library: their rows in query order with empty
// names last, the texts of rows without a name, the names of scanned files that are no text, and
// the row notices of a load and a reload.
#include "library/cmediagrabber.h"
#include "library/cmediastorage.h"
#include "modelview/clibraryalbumslistmodel.h"
#include "modelview/clibraryartistslistmodel.h"
#include "modelview/clibrarysongslistmodel.h"
#include "tests/support/libraryfile.h"
#include "tests/support/mediafixture.h"
#include "tests/support/modelnotices.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

using namespace Orvik;
using Test::record;
using Test::rowTexts;

namespace {

// Every test shares this one storage object, so each test clears it before filling it.
CMediaStorage* storage()
{
    return CMediaStorage::getInstance();
}

} // namespace

// Scans the folder given and says the rows of the list of all songs, then those of all artists.
MELODARA_SCENARIO(scanAndListNames)
{
    // The scenario runs as its own process. The folder to scan is its first argument, and it ends
    // with 2 when that argument is missing.
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // The scan must finish storing before the models load, because each load reads only what is
    // already stored.
    CMediaGrabber::getInstance()->grab({QString::fromLocal8Bit(argv[1])});
    CLibrarySongsListModel songs;
    songs.loadAllSongs();
    CLibraryArtistsListModel artists;
    artists.loadAllArtists();
    for (const QString& row : rowTexts(songs) + rowTexts(artists))
        Test::say(row);
    return 0;
}

class TestLibraryModels : public QObject
{
    Q_OBJECT

private:
    // A failing QVERIFY here only returns from this helper, but QTest still records the failure
    // for the running test.
    static void fillLibrary()
    {
        QVERIFY(storage()->removeAllRecords());
        const struct
        {
            const char* artist;
            const char* album;
            const char* title;
            const char* uri;
        } songs[] = {
            {"b artist", "b album", "song c", "file:///music/c.mp3"},
            {"a artist", "a album", "song a", "file:///music/a.mp3"},
            {"a artist", "", "", "file:///music/old/track01.mp3"},
            {"", "a album", "song d", "file:///music/d.mp3"},
        };
        for (const auto& song : songs) {
            QVERIFY(storage()->addSong(QString::fromUtf8(song.artist), QString::fromUtf8(song.album),
                                       QString::fromUtf8(song.title), QString::fromUtf8(song.uri)));
        }
    }

private slots:
    // The library is released as at the application's quit, while the SQL driver is still loaded.
    void cleanupTestCase() { QMetaObject::invokeMethod(storage(), "onAppQuit"); }

    // The names show in title case, as stored in lower case by the scan.
    void libraryListsComeInQueryOrderWithEmptyNamesLast_data()
    {
        // "load" is a key into the map of loaders in the test. "names" holds the artist or album
        // name, and for artistAlbumSongs it holds the artist and then the album.
        QTest::addColumn<QString>("load");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rows");
        // A song without a title shows this prefix followed by the last part of its uri.
        const QString untitled = QStringLiteral("No Meta Data, file name: track01.mp3");
        const QString songA = QStringLiteral("Song A");
        const QString songD = QStringLiteral("Song D");
        // Song A, Song C and Song D come in title order. The untitled song comes last even though
        // it was stored third.
        QTest::newRow("all songs") << "songs" << QStringList()
                                   << QStringList{songA, QStringLiteral("Song C"), songD, untitled};
        QTest::newRow("songs of an album") << "albumSongs" << QStringList{"a album"}
                                           << QStringList{songA, songD};
        // An empty album name selects the one song that was stored with an empty album.
        QTest::newRow("songs without album") << "albumSongs" << QStringList{""} << QStringList{untitled};
        QTest::newRow("songs of an artist") << "artistSongs" << QStringList{"a artist"}
                                            << QStringList{songA, untitled};
        QTest::newRow("songs of an unknown album")
            << "albumSongs" << QStringList{"nothing"} << QStringList();
        // "a album" also holds song d, whose artist is empty, so the artist filter must leave it
        // out.
        QTest::newRow("songs of an artist's album, not of the others on it")
            << "artistAlbumSongs" << QStringList{"a artist", "a album"} << QStringList{songA};
        QTest::newRow("songs of an artist without album")
            << "artistAlbumSongs" << QStringList{"a artist", ""} << QStringList{untitled};
        QTest::newRow("songs without artist on an album")
            << "artistAlbumSongs" << QStringList{"", "a album"} << QStringList{songD};
        QTest::newRow("songs of an artist on another's album")
            << "artistAlbumSongs" << QStringList{"b artist", "a album"} << QStringList();
        QTest::newRow("all artists") << "artists" << QStringList()
                                     << QStringList{QStringLiteral("A Artist"), QStringLiteral("B Artist")};
        QTest::newRow("all albums") << "albums" << QStringList()
                                    << QStringList{QStringLiteral("A Album"), QStringLiteral("B Album")};
        // The "a artist" song without an album shows up as an Unknown Album row, placed after the
        // named album.
        QTest::newRow("albums of an artist, unknown last")
            << "artistAlbums" << QStringList{"a artist"}
            << QStringList{QStringLiteral("A Album"), QStringLiteral("Unknown Album")};
        QTest::newRow("albums of an unknown artist")
            << "artistAlbums" << QStringList{"nobody"} << QStringList();
    }

    // Library lists load at once: no fetch signals, only the insertion of what was read.
    void libraryListsComeInQueryOrderWithEmptyNamesLast()
    {
        QFETCH(QString, load);
        QFETCH(QStringList, names);
        QFETCH(QStringList, rows);
        // QStringList::value(0) gives an empty string for an empty list, so the loads that take no
        // name still get a value here.
        const QString name = names.value(0);
        // The library is refilled for each data row, so every row starts from the same four songs.
        fillLibrary();
        QStringList log;
        CLibrarySongsListModel songs;
        CLibraryArtistsListModel artists;
        CLibraryAlbumsListModel albums;
        // All three models write to one log, so the comparison below also fails if a model that
        // was not loaded sends a notice.
        for (CAbstractListModelPrivate* pModel :
             std::initializer_list<CAbstractListModelPrivate*>{&songs, &artists, &albums})
            record(pModel, &log);
        // Each lambda runs one load and returns the model it loaded. The lambdas capture name and
        // names by reference.
        const std::map<QString, std::function<CAbstractListModelPrivate*()>> loads{
            {QStringLiteral("songs"), [&] { songs.loadAllSongs(); return &songs; }},
            {QStringLiteral("albumSongs"), [&] { songs.loadAlbumSongs(name); return &songs; }},
            {QStringLiteral("artistSongs"), [&] { songs.loadArtistSongs(name); return &songs; }},
            {QStringLiteral("artistAlbumSongs"),
             [&] { songs.loadArtistAlbumSongs(name, names.value(1)); return &songs; }},
            {QStringLiteral("artists"), [&] { artists.loadAllArtists(); return &artists; }},
            {QStringLiteral("albums"), [&] { albums.loadAllAlbums(); return &albums; }},
            {QStringLiteral("artistAlbums"), [&] { albums.loadArtistAlbums(name); return &albums; }},
        };

        // std::map::at throws std::out_of_range when the data row names a load that has no entry
        // in the map.
        const CAbstractListModelPrivate* pModel = loads.at(load)();
        QCOMPARE(rowTexts(*pModel), rows);
        // Four rows give "inserted 0-3". For zero rows the expected log stays empty, because no
        // insertion notice is sent.
        const QStringList inserted{QStringLiteral("inserted 0-%1").arg(rows.size() - 1)};
        QCOMPARE(log, rows.isEmpty() ? QStringList() : inserted);
    }

    void libraryReloadReplacesTheRows()
    {
        fillLibrary();
        QStringList log;
        CLibraryAlbumsListModel albums;
        record(&albums, &log);
        albums.loadArtistAlbums(QStringLiteral("a artist"));
        // The display role shows the name in title case, while the UserRole CAlbum keeps the name
        // as it was stored.
        QCOMPARE(albums.index(0, 0).data().toString(), QStringLiteral("A Album"));
        QCOMPARE(albums.index(0, 0).data(Qt::UserRole).value<CAlbum>().name(),
                 QStringLiteral("a album"));
        // The Unknown Album row carries a CAlbum with id -1 and an empty name.
        const CAlbum unknown = albums.index(1, 0).data(Qt::UserRole).value<CAlbum>();
        QCOMPARE(unknown.id(), -1);
        QVERIFY(unknown.name().isEmpty());

        // Loading all albums sends "removed 0-1" for the two old rows and then "inserted 0-1" for
        // A Album and B Album. Loading the albums of "nobody" only removes those rows again.
        albums.loadAllAlbums();
        albums.loadArtistAlbums(QStringLiteral("nobody"));
        QCOMPARE(log, (QStringList{QStringLiteral("inserted 0-1"), QStringLiteral("removed 0-1"),
                                   QStringLiteral("inserted 0-1"), QStringLiteral("removed 0-1")}));

        CLibrarySongsListModel songs;
        // A null QString matches the song stored with an empty album, which is the track01 file.
        songs.loadAlbumSongs(QString());
        // QList::value gives a default CSong when the list is empty. The uri check then fails
        // instead of the test crashing.
        const CSong untitled = songs.getItems().value(0);
        QCOMPARE(untitled.uri(), QStringLiteral("file:///music/old/track01.mp3"));
        QCOMPARE(songs.index(0, 0).data(Qt::UserRole).value<CSong>().uri(), untitled.uri());
    }

    // Untagged files named in Latin-1 on a UTF-8 system show their names as a GLib file manager
    // shows them: decoded from the encodings that G_FILENAME_ENCODING lists, else each byte that
    // is no UTF-8 as U+FFFD. So does the row of a song without a title, and so do the names made
    // from a file name, which stay one word across such a character.
    void namesThatAreNoTextShowAsAFileManagerShowsThem_data()
    {
        // An empty filenameEncoding leaves G_FILENAME_ENCODING unset for the scenario.
        QTest::addColumn<QString>("filenameEncoding");
        QTest::addColumn<QStringList>("rows");
        // Without the variable, each \xe9 byte in a file name shows as U+FFFD.
        QTest::newRow("UTF-8")
            << QString()
            << QStringList{QStringLiteral("S\uFFFDance"),
                           QStringLiteral("No Meta Data, file name: 100\uFFFD pure.mp3"),
                           QStringLiteral("Lat\uFFFDin1")};
        // With ISO-8859-1 listed after UTF-8, a name that fails as UTF-8 is read as Latin-1, so
        // \xe9 becomes é.
        QTest::newRow("Latin-1 named by G_FILENAME_ENCODING")
            << QStringLiteral("UTF-8,ISO-8859-1")
            << QStringList{QStringLiteral("S\u00E9ance"),
                           QStringLiteral("No Meta Data, file name: 100\u00E9 pure.mp3"),
                           QStringLiteral("Lat\u00E9in1")};
    }

    void namesThatAreNoTextShowAsAFileManagerShowsThem()
    {
        QFETCH(QString, filenameEncoding);
        QFETCH(QStringList, rows);
        // The scenario runs with this temporary folder as its home, and the other temporary folder
        // is the one it scans.
        QTemporaryDir home;
        QTemporaryDir tree;
        // One path is reused for every file: each file is written as an untagged mp3 and then
        // moved to its byte name.
        const QString file = tree.filePath(QStringLiteral("untagged.mp3"));
        // The literal is split after \xe9 because a hex escape would otherwise also swallow the
        // "a" of "ance".
        for (const QByteArray& name : {QByteArray("lat\xe9in1-s\xe9" "ance.mp3"),
                                       QByteArray("100\xe9 pure.mp3")}) {
            QVERIFY(Test::writeMp3(file));
            // The folder part is encoded as a local file name, and the name bytes are appended as
            // they are, since they are not valid UTF-8.
            QVERIFY(Test::moveToPath(file, QFile::encodeName(tree.path()) + '/' + name));
        }
        QProcessEnvironment environment = Test::environmentWithHome(home.path());
        // Both variables are removed so that the settings of the host that runs the tests cannot
        // change how GLib decodes file names.
        environment.remove(QStringLiteral("G_FILENAME_ENCODING"));
        environment.remove(QStringLiteral("G_BROKEN_FILENAMES"));
        if (!filenameEncoding.isEmpty())
            environment.insert(QStringLiteral("G_FILENAME_ENCODING"), filenameEncoding);
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("scanAndListNames"), {tree.path()}, environment);
        QCOMPARE(result.exitCode, 0);
        // The lines come back in the scenario's order: the two song rows, then the artist row.
        QCOMPARE(result.lines(), rows);
    }
};

MELODARA_TEST_MAIN(TestLibraryModels)
#include "tst_librarymodels.moc"

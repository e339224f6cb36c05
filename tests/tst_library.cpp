// The media library: storing and reading songs, the storage scan and the tag reader.
#include "library/cmediagrabber.h"
#include "library/cmediametadata.h"
#include "library/cmediastorage.h"
#include "mediaplayer/cgstmediaplayer.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/libraryfile.h"
#include "tests/support/mediafixture.h"
#include "tests/support/mp3fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

using namespace Orvik;
using Test::LibraryFileReader;

namespace {

using Test::say;

// Length in milliseconds of each clip that makeClip encodes; the clip must be long enough for
// GStreamer to play it through to its end.
const int CLIP_MS = 300;
// How long each clip in the playback check may take to reach a stopped state with the
// end-of-stream flag before the wait gives up.
const int PLAY_TIMEOUT_MS = 15000;

QString songUri(int number)
{
    return QStringLiteral("file:///music/song%1.mp3").arg(number);
}

// A song as "title|artist|album|uri", an absent artist or album as "-" (it carries id -1).
QStringList describe(const QList<CSong>& songs)
{
    QStringList rows;
    for (const CSong& song : songs) {
        const QString artist =
            song.artist().id() == -1 ? QStringLiteral("-") : song.artist().name();
        const QString album = song.album().id() == -1 ? QStringLiteral("-") : song.album().name();
        rows << QStringList{song.name(), artist, album, song.uri()}.join(QLatin1Char('|'));
    }
    return rows;
}

// Artists and albums both offer id() and name(), so one template covers both, with the same "-"
// rule for the absent record of id -1.
template <class Record>
QStringList describeNamed(const QList<Record>& records)
{
    QStringList rows;
    for (const Record& record : records)
        rows << (record.id() == -1 ? QStringLiteral("-") : record.name());
    return rows;
}

// The library tree that the scan tests walk; the expected songs are listed in scanExpectation().
bool buildScanTree(const QString& root)
{
    using Test::Mp3Tags;
    using Test::writeFile;
    using Test::writeMp3;
    // The && chain stops at the first failed write and returns false for QVERIFY to report.
    // scanExpectation shows how each file is treated. Underscores become spaces and text is
    // lowercased ("Some_Artist - Great_Song" gives "great song" by "some artist"). The tags of
    // Tagged.MP3 win over its name, with runs of spaces collapsed. The .WMA file is stored from
    // its name although it holds no audio. corrupt.mp3 and "Mr. X - Song.mp3" are stored with no
    // title and no artist. The .ogg file and the hidden file are not stored, and sub/loop links
    // back to root.
    return writeMp3(root + QStringLiteral("/Some_Artist - Great_Song.mp3")) &&
           writeMp3(root + QStringLiteral("/Mr. X - Song.mp3")) &&
           writeMp3(root + QStringLiteral("/x-y.mp3"), Mp3Tags{QStringLiteral("AC/DC"), {}, {}}) &&
           writeMp3(root + QStringLiteral("/sub/Tagged.MP3"),
                    Mp3Tags{QStringLiteral("The  Band"), QStringLiteral("First_Album"),
                            QStringLiteral("  Opening   Song ")}) &&
           writeFile(root + QStringLiteral("/sub/Artist-Track.WMA"), "not really audio") &&
           writeFile(root + QStringLiteral("/corrupt.mp3"), QByteArray(5000, '\xff')) &&
           writeMp3(root + QStringLiteral("/skipped.ogg")) &&
           writeMp3(root + QStringLiteral("/.hidden-file.mp3")) &&
           writeMp3(root + QStringLiteral("/.hidden/Hidden-Inside.mp3")) &&
           QFile::link(root, root + QStringLiteral("/sub/loop"));
}

// The sub-folder is also a root of its own (already walked under the first), the hidden folder
// is entered only as a root, and the missing root is skipped.
QStringList scanRoots(const QString& root)
{
    // The status count of 7 in the scan test shows that "sub", which is reached both as a root and
    // through the loop link, is still counted only once.
    return {root, root + QStringLiteral("/sub"), root + QStringLiteral("/.hidden"),
            root + QStringLiteral("/missing")};
}

QStringList scanExpectation(const QString& root)
{
    return QStringList{
        QStringLiteral("great song|some artist|-|%1/Some_Artist - Great_Song.mp3"),
        QStringLiteral("inside|hidden|-|%1/.hidden/Hidden-Inside.mp3"),
        QStringLiteral("opening song|the band|first album|%1/sub/Tagged.MP3"),
        QStringLiteral("track|artist|-|%1/sub/Artist-Track.WMA"),
        QStringLiteral("y|ac/dc|-|%1/x-y.mp3"),
        QStringLiteral("|-|-|%1/Mr. X - Song.mp3"),
        QStringLiteral("|-|-|%1/corrupt.mp3"),
    }
        .replaceInStrings(QStringLiteral("%1"), QStringLiteral("file://") + root);
}

// A tree of flat folders with the given number of tagged files each.
bool buildFolders(const QString& root, int folders, int filesPerFolder)
{
    // The tree holds folders × filesPerFolder files: 4 × 10 gives the 40 that quitDuringScan
    // reports. Each title "song F N" is unique, and the loop returns false at the first failed
    // write.
    for (int folder = 0; folder < folders; ++folder) {
        for (int file = 0; file < filesPerFolder; ++file) {
            const QString path =
                QStringLiteral("%1/folder%2/song%3.mp3").arg(root).arg(folder).arg(file);
            const Test::Mp3Tags tags{QStringLiteral("artist"), QStringLiteral("album"),
                                     QStringLiteral("song %1 %2").arg(folder).arg(file)};
            if (!Test::writeMp3(path, tags))
                return false;
        }
    }
    return true;
}

// A name with each byte beyond ASCII spelt as a percent escape, as text: "100\xe9" gives "100%E9".
QString escapeBytesBeyondAscii(const QByteArray& name)
{
    // Bytes below 0x80 are copied as they are. A byte of 0x80 or more always has two hex digits,
    // so it needs no zero padding and becomes "%" followed by two uppercase digits.
    QString escaped;
    for (const char byte : name) {
        if (uchar(byte) < 0x80)
            escaped += QLatin1Char(byte);
        else
            escaped += QLatin1Char('%') + QString::number(uchar(byte), 16).toUpper();
    }
    return escaped;
}

// A short clip that GStreamer plays, with a title tag.
bool makeClip(const QString& path, const QString& title)
{
    // The clip is tagged with a title only, with empty artist and album; it returns false if
    // either encoding or tagging fails.
    return Test::Mp3Fixture::encode(path, CLIP_MS) &&
           Test::Mp3Fixture::tag(path, title, QString(), QString());
}

} // namespace

// Closing the main window while a scan runs quits the application without waiting for the scan.
MELODARA_SCENARIO(quitDuringScan)
{
    // A QApplication, not a QCoreApplication, is needed because the scenario shows a widget.
    QApplication app(argc, argv);
    QTemporaryDir tree;
    // Exit code 2 marks a failure to build the tree, which differs from the 0 the parent test
    // expects.
    if (!buildFolders(tree.path(), 4, 10))
        return 2;
    QWidget window;
    window.show();
    CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
    int processed = 0;
    int total = 0;
    // The first status report closes the only window. With Qt's default of quitting when the last
    // window closes, exec() returns, so processed and total keep that first report: the parent
    // expects "processed 1 of 40".
    QObject::connect(pGrabber, &CMediaGrabber::onGrabStatus, [&](int done, int all) {
        processed = done;
        total = all;
        window.close();
    });
    // The grab is started only once exec() runs the event loop, so that the close and the quit
    // happen while the scan is in progress.
    QTimer::singleShot(0, [&] { pGrabber->grab({tree.path()}); });
    const int result = app.exec();
    // The parent test reads this line from the scenario's output.
    say(QStringLiteral("processed %1 of %2").arg(processed).arg(total));
    return result;
}

// The cases share the one CMediaStorage and CMediaGrabber instances, so each case either empties
// the library first or checks that a grab empties it. Connections made on the grabber outlive the
// case that makes them.
class TestLibrary : public QObject
{
    Q_OBJECT

private:
    // All cases reach the same storage instance, so rows left by one case remain unless the next
    // one clears them.
    CMediaStorage* storage() { return CMediaStorage::getInstance(); }

    // Clears the library, then stores six songs; an empty string stands for a missing artist,
    // album or title. The URI numbers do not follow title order, so the ordering checks cannot
    // pass by insertion order.
    void fillLibrary()
    {
        QVERIFY(storage()->removeAllRecords());
        const struct
        {
            const char* artist;
            const char* album;
            const char* title;
            // Number handed to songUri for this song's address.
            int uri;
        } songs[] = {
            {"b artist", "b album", "song c", 1}, {"a artist", "a album", "song a", 2},
            {"a artist", "b album", "song b", 3}, {"a artist", "", "", 4},
            {"", "a album", "song d", 5},         {"", "", "song e", 6},
        };
        for (const auto& song : songs) {
            QVERIFY(storage()->addSong(QString::fromUtf8(song.artist),
                                       QString::fromUtf8(song.album), QString::fromUtf8(song.title),
                                       songUri(song.uri)));
        }
    }

private slots:
    // Each row names a reader, the artist or album it is given (a null string asks for records
    // without one), a limit, an offset and the expected rows. A limit of -1 lists everything.
    void readersListStoredNamesSortedWithEmptyNamesLast_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("expected");
        const QString songA = QStringLiteral("song a|a artist|a album|") + songUri(2);
        const QString songB = QStringLiteral("song b|a artist|b album|") + songUri(3);
        const QString songC = QStringLiteral("song c|b artist|b album|") + songUri(1);
        const QString songD = QStringLiteral("song d|-|a album|") + songUri(5);
        const QString songE = QStringLiteral("song e|-|-|") + songUri(6);
        const QString untitled = QStringLiteral("|a artist|-|") + songUri(4);
        const QString a = QStringLiteral("a album");
        const QString b = QStringLiteral("b album");
        const QString none = QStringLiteral("-");

        QTest::newRow("artists") << "artists" << QString() << -1 << 0
                                 << QStringList{QStringLiteral("a artist"),
                                                QStringLiteral("b artist")};
        QTest::newRow("albums") << "albums" << QString() << -1 << 0 << QStringList{a, b};
        // "a artist" has songs in "a album" and "b album", plus untitled song 4 with no album, so
        // the absent album is listed last as "-".
        QTest::newRow("albums of an artist, no album last")
            << "albumsByArtist" << QStringLiteral("a artist") << -1 << 0 << QStringList{a, b, none};
        // The songs without an artist are song d in "a album" and song e with no album.
        QTest::newRow("albums of songs without artist")
            << "albumsByArtist" << QString() << -1 << 0 << QStringList{a, none};
        QTest::newRow("albums of an unknown artist")
            << "albumsByArtist" << QStringLiteral("nobody") << -1 << 0 << QStringList{};
        QTest::newRow("songs, untitled last")
            << "songs" << QString() << -1 << 0
            << QStringList{songA, songB, songC, songD, songE, untitled};
        // In the full list A, B, C, D, E, untitled, skipping 1 and taking 2 leaves B and C.
        QTest::newRow("a page of songs")
            << "songs" << QString() << 2 << 1 << QStringList{songB, songC};
        // Offset 4 leaves only E and the untitled song, fewer than the limit of 5.
        QTest::newRow("a page cut by the end of the list")
            << "songs" << QString() << 5 << 4 << QStringList{songE, untitled};
        // With the offset taken as 0 and a limit of 1, only song A is listed.
        QTest::newRow("a negative offset counts as none")
            << "songs" << QString() << 1 << -2 << QStringList{songA};
        QTest::newRow("songs of an album")
            << "songsByAlbum" << b << -1 << 0 << QStringList{songB, songC};
        QTest::newRow("songs without album")
            << "songsByAlbum" << QString() << -1 << 0 << QStringList{songE, untitled};
        QTest::newRow("songs of an artist") << "songsByArtist" << QStringLiteral("a artist") << -1
                                            << 0 << QStringList{songA, songB, untitled};
        QTest::newRow("songs without artist")
            << "songsByArtist" << QString() << -1 << 0 << QStringList{songD, songE};
    }

    void readersListStoredNamesSortedWithEmptyNamesLast()
    {
        QFETCH(QString, reader);
        QFETCH(QString, name);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QStringList, expected);
        fillLibrary();
        QList<CSong> songs;
        QList<CAlbum> albums;
        QList<CArtist> artists;
        QStringList rows;
        // Each reader fills a list of its own kind. The final else handles "songsByArtist", and a
        // failed QVERIFY returns from the case before the comparison.
        if (reader == QLatin1String("artists")) {
            QVERIFY(storage()->retrieveArtists(artists, limit, offset));
            rows = describeNamed(artists);
        } else if (reader == QLatin1String("albums")) {
            QVERIFY(storage()->retrieveAlbums(albums, limit, offset));
            rows = describeNamed(albums);
        } else if (reader == QLatin1String("albumsByArtist")) {
            QVERIFY(storage()->retrieveAlbumsByArtist(albums, name, limit, offset));
            rows = describeNamed(albums);
        } else if (reader == QLatin1String("songs")) {
            QVERIFY(storage()->retrieveSongs(songs, limit, offset));
            rows = describe(songs);
        } else if (reader == QLatin1String("songsByAlbum")) {
            QVERIFY(storage()->retrieveSongsByAlbum(songs, name, limit, offset));
            rows = describe(songs);
        } else {
            QVERIFY(storage()->retrieveSongsByArtist(songs, name, limit, offset));
            rows = describe(songs);
        }
        QCOMPARE(rows, expected);
    }

    // Names are ordered as SQLite orders text: by the bytes of their UTF-8 text, not by UTF-16
    // units or by language. Equal titles keep the order they were stored in; untitled songs
    // come last, those without a title before those with an empty one.
    void songsAreListedByTheUtf8BytesOfTheirTitles_data()
    {
        // "listed" gives the indices into "titles" in the expected order. In the second row,
        // "a"(2), "a b"(1), "ab"(0), "abc"(3) gives 2, 1, 0, 3, since the space byte sorts before
        // 'b'. In the last row, "b"(2) comes first, then the null titles 1 and 4 in stored order,
        // then the empty ones 0 and 3.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("characters beyond ASCII")
            << QStringList{QStringLiteral("\U0001F600 smile"), QStringLiteral("\uFF41"),
                           QStringLiteral("\u00E9"), QStringLiteral("z"), QStringLiteral("e")}
            << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("a name before longer ones that begin with it")
            << QStringList{QStringLiteral("ab"), QStringLiteral("a b"), QStringLiteral("a"),
                           QStringLiteral("abc")}
            << QList<int>{2, 1, 0, 3};
        QTest::newRow("names alike beyond their first bytes")
            << QStringList{QStringLiteral("same beginning b"), QStringLiteral("same beginning"),
                           QStringLiteral("same beginning a")}
            << QList<int>{1, 2, 0};
        QTest::newRow("equal names in the order they were stored")
            << QStringList{QStringLiteral("same"), QStringLiteral("other"), QStringLiteral("same"),
                           QStringLiteral("same")}
            << QList<int>{1, 0, 2, 3};
        QTest::newRow("missing titles, then empty ones, last")
            << QStringList{QStringLiteral(""), QString(), QStringLiteral("b"), QStringLiteral(""),
                           QString()}
            << QList<int>{2, 1, 4, 0, 3};
    }

    void songsAreListedByTheUtf8BytesOfTheirTitles()
    {
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, listed);
        QVERIFY(storage()->removeAllRecords());
        // Song i gets songUri(i), so the listed URIs show which title came where.
        for (int song = 0; song < titles.size(); ++song)
            QVERIFY(storage()->addSong(QString(), QString(), titles.at(song), songUri(song)));
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        QStringList uris;
        for (const CSong& song : songs)
            uris << song.uri();
        QStringList expected;
        for (const int song : listed)
            expected << songUri(song);
        QCOMPARE(uris, expected);
    }

    void sharedNamesShareOneRowAndEmptyNamesNone()
    {
        fillLibrary();
        // LibraryFileReader reads the library file directly, not through the storage. "a artist"
        // is added three times and "b album" twice, yet each has a single row, and song 6, which
        // has neither, refers to id -1 for both.
        const LibraryFileReader file;
        QCOMPARE(file.column(QStringLiteral("select name from artists order by name")),
                 (QStringList{QStringLiteral("a artist"), QStringLiteral("b artist")}));
        QCOMPARE(file.column(QStringLiteral("select name from albums order by name")),
                 (QStringList{QStringLiteral("a album"), QStringLiteral("b album")}));
        QCOMPARE(file.column(QStringLiteral(
                                 "select artist_id || ' ' || album_id from songs where uri = '%1'")
                                 .arg(songUri(6))),
                 QStringList{QStringLiteral("-1 -1")});
    }

    void reAddingAUriReplacesItsRow()
    {
        fillLibrary();
        QList<CSong> before;
        QVERIFY(storage()->retrieveSongsByAlbum(before, QStringLiteral("a album"), -1, 0));
        // URI 2 is added again with a new artist and title.
        QVERIFY(storage()->addSong(QStringLiteral("c artist"), QStringLiteral("a album"),
                                   QStringLiteral("song a again"), songUri(2)));
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        // The count stays at six, so the URI did not gain a second row.
        QCOMPARE(songs.size(), 6);
        int maxIdBefore = 0;
        for (const CSong& song : before)
            maxIdBefore = qMax(maxIdBefore, song.id());
        QList<CSong> again;
        QVERIFY(storage()->retrieveSongsByArtist(again, QStringLiteral("c artist"), -1, 0));
        QCOMPARE(describe(again),
                 QStringList{QStringLiteral("song a again|c artist|a album|") + songUri(2)});
        // The new id is larger than every id in "a album" before the change, including that of
        // song 5, which was stored after song 2. An update in place would have kept the old id, so
        // the row was inserted anew.
        QVERIFY(again.first().id() > maxIdBefore);
    }

    // The storage keeps the ids of the names it has met; rows that a rollback took away must
    // not be named by them afterwards.
    void namesAddedAgainAfterARollbackGetRowsOfTheirOwn()
    {
        QVERIFY(storage()->removeAllRecords());
        QVERIFY(storage()->transaction());
        QVERIFY(storage()->addSong(QStringLiteral("gone artist"), QStringLiteral("gone album"),
                                   QStringLiteral("first"), songUri(1)));
        QVERIFY(storage()->rollback());
        // If the second add reused the ids remembered from the rolled-back rows, the song would
        // point at artist and album rows that no longer exist.
        QVERIFY(storage()->addSong(QStringLiteral("gone artist"), QStringLiteral("gone album"),
                                   QStringLiteral("second"), songUri(2)));
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        QCOMPARE(describe(songs),
                 QStringList{QStringLiteral("second|gone artist|gone album|") + songUri(2)});
    }

    void scanStoresOneSongPerMediaFileWithItsTags()
    {
        QTemporaryDir tree;
        // The expected URIs are built from the canonical path, so the root is resolved before the
        // tree is built.
        const QString root = QDir(tree.path()).canonicalPath();
        QVERIFY(buildScanTree(root));
        CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
        QSignalSpy started(pGrabber, &CMediaGrabber::onGrabStarted);
        QSignalSpy status(pGrabber, &CMediaGrabber::onGrabStatus);
        QSignalSpy complete(pGrabber, &CMediaGrabber::onGrabComplete);
        pGrabber->grab(scanRoots(root));

        // A grab runs to its end inside grab(), so the spies can be read at once. It sends exactly
        // one start, one completion, and one status per stored file as (processed, total): the
        // third carries (3, 7).
        QCOMPARE(started.size(), 1);
        QCOMPARE(complete.size(), 1);
        QCOMPARE(status.size(), 7);
        for (int i = 0; i < status.size(); ++i)
            QCOMPARE(status.at(i), (QVariantList{i + 1, 7}));
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        QStringList rows = describe(songs);
        QStringList expected = scanExpectation(root);
        // Both lists are sorted, so the check does not depend on the order in which the scan
        // visits files.
        rows.sort();
        expected.sort();
        QCOMPARE(rows, expected);
    }

    // The folder or the file is named in Latin-1 on a UTF-8 system, so its name is no text; beside
    // it lies a file whose text name spells the Latin-1 byte as an escape ("100%E9.mp3"). Each is
    // stored under an address of its own, and each song plays its own file: the two carry titles
    // of their own, which the player reads from the file it plays.
    void scanStoresAndPlaysFilesWhoseNamesAreNoText_data()
    {
        QTest::addColumn<QByteArray>("relativePath");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("escapedArtist");
        // The artist comes from the part of the name before the dash. The Latin-1 byte reads as
        // U+FFFD in the raw name and as the lowercased "%e9" in the escaped neighbour.
        QTest::newRow("file name") << QByteArray("lat\xe9in1-Song.mp3")
                                   << QStringLiteral("lat\ufffdin1") << QStringLiteral("lat%e9in1");
        // Only the folder has a name that is no text; the artist "band" comes from the file name.
        QTest::newRow("folder name") << QByteArray("Caf\xe9/Band-Song.mp3")
                                     << QStringLiteral("band") << QStringLiteral("band");
        // Without a dash, neither file yields an artist.
        QTest::newRow("file name without artist")
            << QByteArray("100\xe9.mp3") << QStringLiteral("-") << QStringLiteral("-");
    }

    void scanStoresAndPlaysFilesWhoseNamesAreNoText()
    {
        QFETCH(QByteArray, relativePath);
        QFETCH(QString, artist);
        QFETCH(QString, escapedArtist);
        QTemporaryDir tree;
        const QString root = QDir(tree.path()).canonicalPath();
        // The path is built as bytes, so the non-UTF-8 byte reaches the file system unchanged,
        // while escapedPath is ordinary text.
        const QByteArray path = QFile::encodeName(root) + '/' + relativePath;
        const QString escapedPath = root + QLatin1Char('/') + escapeBytesBeyondAscii(relativePath);
        const QString clip = tree.filePath(QStringLiteral("clip.mp3"));
        // One clip path is used twice: the first clip moves to the raw path before the second is
        // made and moved beside it, each with its own title.
        QVERIFY(makeClip(clip, QStringLiteral("Latin-1 Name")));
        QVERIFY(Test::moveToPath(clip, path));
        QVERIFY(makeClip(clip, QStringLiteral("Escaped Name")));
        QVERIFY(Test::moveToPath(clip, QFile::encodeName(escapedPath)));

        CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
        QSignalSpy status(pGrabber, &CMediaGrabber::onGrabStatus);
        pGrabber->grab({root});
        // The scan finds two files, one with each name.
        QCOMPARE(status.size(), 2);
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        QCOMPARE(describe(songs),
                 (QStringList{QStringLiteral("escaped name|%1|-|file://%2").arg(escapedArtist,
                                                                                 escapedPath),
                              QStringLiteral("latin-1 name|%1|-|file://localhost%2")
                                  .arg(artist, QString::fromLatin1(path.toPercentEncoding("/")))}));

        // fakesink with sync=true plays in real time without an audio device, so reaching the end
        // means the whole clip was read.
        CGstMediaPlayer::setAudioSinkDescription("fakesink sync=true");
        for (const CSong& song : songs) {
            CGstMediaPlayer player;
            player.load(song.uri());
            QVERIFY(Test::waitUntil(
                [&] {
                    return player.state() == CMediaPlayer::STATE_STOPPED &&
                           player.stateFlag() == CMediaPlayer::FLAG_EOF;
                },
                PLAY_TIMEOUT_MS));
            // The player's title, lowercased, must equal the stored name, so each URI opened its
            // own file rather than its neighbour.
            QCOMPARE(player.metadata().title().toLower(), song.name());
        }
    }

    void scanOfMissingRootsOnlyStartsAndCompletes()
    {
        // The "old" song is added without clearing; the empty list afterwards shows that a grab
        // empties the library even when it finds no files.
        QVERIFY(storage()->addSong(QString(), QString(), QStringLiteral("old"), songUri(1)));
        CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
        QSignalSpy started(pGrabber, &CMediaGrabber::onGrabStarted);
        QSignalSpy status(pGrabber, &CMediaGrabber::onGrabStatus);
        QSignalSpy complete(pGrabber, &CMediaGrabber::onGrabComplete);
        pGrabber->grab({QStringLiteral("/nonexistent/a"), QStringLiteral("/nonexistent/b")});
        QCOMPARE(started.size(), 1);
        QCOMPARE(status.size(), 0);
        QCOMPARE(complete.size(), 1);
        QList<CSong> songs;
        QVERIFY(storage()->retrieveSongs(songs, -1, 0));
        QVERIFY(songs.isEmpty());
    }

    void stopWhileCountingLeavesAnEmptyLibrary()
    {
        QTemporaryDir tree;
        // 3 folders of 2 files. The stored "old" song must be gone too, so the library is emptied
        // before the counting pass is stopped.
        QVERIFY(buildFolders(tree.path(), 3, 2));
        QVERIFY(storage()->addSong(QString(), QString(), QStringLiteral("old"), songUri(1)));
        CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
        QSignalSpy status(pGrabber, &CMediaGrabber::onGrabStatus);
        QSignalSpy complete(pGrabber, &CMediaGrabber::onGrabComplete);
        // Runs from the events that the counting pass processes after its first folder.
        QTimer::singleShot(0, pGrabber, &CMediaGrabber::stop);
        pGrabber->grab({tree.path()});
        // Stopped before any file was stored, the grab sends no status but still completes once.
        QCOMPARE(status.size(), 0);
        QCOMPARE(complete.size(), 1);
        QCOMPARE(LibraryFileReader().column(QStringLiteral("select count(*) from songs")),
                 QStringList{QStringLiteral("0")});
    }

    void stopWhileScanningCommitsTheSongsStoredSoFar()
    {
        QTemporaryDir tree;
        // 2 × 3 = 6 files, of which the stop at the second status keeps two.
        QVERIFY(buildFolders(tree.path(), 2, 3));
        CMediaGrabber* pGrabber = CMediaGrabber::getInstance();
        QSignalSpy complete(pGrabber, &CMediaGrabber::onGrabComplete);
        const QMetaObject::Connection stopAfterTwo =
            connect(pGrabber, &CMediaGrabber::onGrabStatus, [pGrabber](int processed, int) {
                if (processed == 2)
                    pGrabber->stop();
            });
        pGrabber->grab({tree.path()});
        // The grabber is a shared instance, so the connection is dropped before later cases run
        // grabs of their own.
        disconnect(stopAfterTwo);
        QCOMPARE(complete.size(), 1);
        // A connection of its own sees only committed rows.
        QCOMPARE(LibraryFileReader().column(QStringLiteral("select count(*) from songs")),
                 QStringList{QStringLiteral("2")});
    }

    void quitDuringScanEndsTheScan()
    {
        // The scenario runs in a process of its own. "finished" shows it exited rather than
        // hanging on the scan, and its only output line is the first status report.
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("quitDuringScan"));
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output.trimmed(), QByteArray("processed 1 of 40"));
    }

    void eightBitTagTextIsReadInTheCodePage_data()
    {
        // The codec name is handed to CMediaMetaData for 8-bit frames; utf8Frames writes the tag
        // as UTF-8 instead.
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("tagTitle");
        QTest::addColumn<bool>("utf8Frames");
        QTest::addColumn<QString>("title");
        // "Привет" written as Windows-1251 bytes into an 8-bit frame.
        const QString cp1251Bytes = QString::fromLatin1("\xcf\xf0\xe8\xe2\xe5\xf2");
        QTest::newRow("Cyrillic code page bytes")
            << "CP1251" << cp1251Bytes << false << QStringLiteral("Привет");
        QTest::newRow("Unicode text")
            << "CP1251" << QStringLiteral("Привет") << false << QStringLiteral("Привет");
        QTest::newRow("ASCII text")
            << "CP1251" << QStringLiteral("Hello") << false << QStringLiteral("Hello");
        QTest::newRow("8-bit Latin-1 accents are taken as code page bytes too")
            << "CP1251" << QStringLiteral("Café") << false << QStringLiteral("Cafй");
        QTest::newRow("accents stored as UTF-8 stay as they are")
            << "CP1251" << QStringLiteral("Café Ñandú") << true << QStringLiteral("Café Ñandú");
        // With an unknown codec the title comes from the file name "artist-fallback.mp3", the part
        // after the dash.
        QTest::newRow("unknown code page: file name instead")
            << "no-such-codec" << cp1251Bytes << false << QStringLiteral("fallback");
    }

    void eightBitTagTextIsReadInTheCodePage()
    {
        QFETCH(QString, codec);
        QFETCH(QString, tagTitle);
        QFETCH(bool, utf8Frames);
        QFETCH(QString, title);
        QTemporaryDir tree;
        const QString path = tree.filePath(QStringLiteral("artist-fallback.mp3"));
        QVERIFY(Test::writeMp3(
            path, Test::Mp3Tags{QStringLiteral("artist"), QString(), tagTitle, utf8Frames}));
        QFile file(path);
        // The metadata is read from the file with the given codec name, and the title is checked
        // directly, not through the storage.
        const CMediaMetaData metadata(file, codec);
        QCOMPARE(metadata.title(), title);
    }
};

MELODARA_TEST_MAIN(TestLibrary)
#include "tst_library.moc"

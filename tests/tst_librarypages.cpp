// The library pages: the menu's entries, the refresh of the library with its progress bar and
// Stop button, the artist, album and song lists with the pages they open, the play list a tapped
// song sends, a scanned song played through the main window, and a home scanned ahead by the
// build's scanning tool, listed at the program's first start.
#include "app/cmainwindow.h"
#include "core/curldispatcher.h"
#include "library/cmediagrabber.h"
#include "library/cmediastorage.h"
#include "mediaplayer/cplaylist.h"
#include "pages/clibraryalbumspage.h"
#include "pages/clibraryartistspage.h"
#include "pages/clibrarymenupage.h"
#include "pages/clibrarysongspage.h"
#include "pages/cmediaplayerpage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/libraryfile.h"
#include "tests/support/mediafixture.h"
#include "tests/support/scenario.h"
#include "tests/support/tap.h"
#include "tests/support/testmain.h"
#include "ui/cmdlistview.h"
#include "ui/cmdprogressbar.h"
#include "ui/cmdpushbutton.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Orvik;

namespace {

// Every page these tests show is resized to this portrait size first.
const QSize PAGE_SIZE(480, 800);

struct LibrarySong
{
    QString artist;
    QString album;
    QString title;
    QString uri;
};

// Rows that show every kind of list entry: an album name shared by two artists, a song without
// an album, and a song without any tag.
const QList<LibrarySong> MIXED_LIBRARY = {
    {"the band", "first album", "opening", "file:///music/opening.mp3"},
    {"the band", "second album", "closing", "file:///music/closing.mp3"},
    {"solo", "first album", "duet", "file:///music/duet.mp3"},
    {"solo", "", "lonely", "file:///music/lonely.mp3"},
    {"", "", "", "file:///music/track01.mp3"},
};

// The library is cleared first. The function returns false at the first add that fails, and songs
// after that one are not stored.
bool storeLibrary(const QList<LibrarySong>& songs)
{
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    if (!pStorage->removeAllRecords())
        return false;
    for (const LibrarySong& song : songs) {
        if (!pStorage->addSong(song.artist, song.album, song.title, song.uri))
            return false;
    }
    return true;
}

CMDListView* listOf(const CPage* pPage)
{
    // The first CMDListView child of the page is used. A null page gives a null view.
    return pPage ? pPage->findChild<CMDListView*>() : nullptr;
}

QStringList rowTexts(const CPage* pPage)
{
    QStringList texts;
    // The page must contain a list view, because the result of listOf is used without a null
    // check.
    const QAbstractItemModel* pModel = listOf(pPage)->model();
    for (int row = 0; row < pModel->rowCount(); ++row)
        texts << pModel->index(row, 0).data().toString();
    return texts;
}

// The page that `pFrom` opens while `action` runs; null when it opens none.
template <class Action>
CPage* pageOpenedBy(CPage* pFrom, Action action)
{
    // The page counts only if showPage is emitted while the action runs, and the last page emitted
    // wins. The connection is cut before returning because the lambda refers to a local variable.
    CPage* pOpened = nullptr;
    const QMetaObject::Connection connection =
        QObject::connect(pFrom, &CPage::showPage, [&pOpened](CPage* pPage) { pOpened = pPage; });
    action();
    QObject::disconnect(connection);
    return pOpened;
}

void showPage(CPage* pPage)
{
    // The size is set before show, so the page is first laid out at PAGE_SIZE.
    pPage->resize(PAGE_SIZE);
    pPage->show();
}

void tapRow(CPage* pPage, int row)
{
    Test::tapRow(listOf(pPage), row);
}

void tapMenuEntry(CLibraryMenuPage* pMenu, int row)
{
    // The menu's rows are the QListWidget rows, numbered by the ENTRY_ constants of
    // CLibraryMenuPage.
    Test::tapRow(pMenu->findChild<QListWidget*>(), row);
}

CMDPushButton* button(const CPage* pPage, const QString& text)
{
    // The button is matched by its shown text. The first match wins, and the result is null when
    // no button has that text.
    for (CMDPushButton* pButton : pPage->findChildren<CMDPushButton*>()) {
        if (pButton->text() == text)
            return pButton;
    }
    return nullptr;
}

// The three controls of the scan, each as "shown" or "hidden".
QStringList scanControls(const CPage* pPage)
{
    // The order is progress bar, Refresh, Stop, the same order as in SCANNING and IDLE.
    const QList<const QWidget*> controls = {pPage->findChild<CMDProgressBar*>(),
                                            button(pPage, QStringLiteral("Refresh library")),
                                            button(pPage, QStringLiteral("Stop"))};
    QStringList states;
    for (const QWidget* pControl : controls)
        states << QLatin1String(pControl->isVisibleTo(pPage) ? "shown" : "hidden");
    return states;
}

const QStringList SCANNING = {"shown", "hidden", "shown"};
const QStringList IDLE = {"hidden", "shown", "hidden"};

// True when the list's text for no rows is `text`: the view looks the same with it set again,
// and different without any.
bool showsEmptyText(CMDListView* pView, const QString& text)
{
    // The empty text is compared by pictures: setting the same text again must leave the picture
    // unchanged. Afterwards the view is left with no empty text.
    const QImage shown = pView->grab().toImage();
    pView->setEmptyText(text);
    const bool same = pView->grab().toImage() == shown;
    pView->setEmptyText(QString());
    return same && pView->grab().toImage() != shown;
}

// A play list as "title|artist|album|url" lines.
QStringList describe(const CPlayList& playList)
{
    QStringList lines;
    for (const CMediaInfo& item : playList.items())
        lines << QStringList{item.title(), item.artist(), item.album(), item.url()}.join(
            QLatin1Char('|'));
    return lines;
}

} // namespace

// The program's first start on the home it is given: the Library tab's Artists entry, whose rows
// it says; with a path, the window's picture is saved there (the picture in docs/library.md).
MELODARA_SCENARIO(firstStartArtists)
{
    // The main window needs a QApplication, not a QCoreApplication.
    QApplication app(argc, argv);
    // The lambda scope destroys the window before onAppQuit releases the library.
    const int result = [&] {
        CMainWindow window;
        window.showFullScreen();
        auto* pMenu = qobject_cast<CLibraryMenuPage*>(window.currentPage());
        // The result is 1 when the window never becomes exposed or the first page is not the
        // library menu.
        if (!QTest::qWaitForWindowExposed(&window) || !pMenu)
            return 1;
        tapMenuEntry(pMenu, CLibraryMenuPage::ENTRY_ARTISTS);
        for (const QString& row : rowTexts(window.currentPage()))
            Test::say(row);
        if (argc < 2)
            return 0;
        // Without a window manager the window keeps its first size: give it the whole screen.
        window.setGeometry(window.screen()->geometry());
        // The event loop runs so the window is laid out and drawn at the new size before it is
        // grabbed.
        Test::runEventLoop(500);
        // The result is 1 when the picture cannot be saved to the given path.
        return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }();
    QMetaObject::invokeMethod(CMediaStorage::getInstance(), "onAppQuit");
    return result;
}

class TestLibraryPages : public QObject
{
    Q_OBJECT

private:
    // The music and movies folders lie outside the home folder, so that each scan root is seen
    // on its own.
    QTemporaryDir m_storage;
    // Its port becomes the lyrics host in initTestCase.
    Test::HttpFixtureServer m_server;

    // QStandardPaths takes this folder from the user-dirs.dirs file written in initTestCase, so
    // the result lies under m_storage.
    static QString musicFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    }
    static QString moviesFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    }
    // A subfolder of the home is used, so init can delete it without deleting the home itself.
    static QString homeFolder() { return QDir::homePath() + QStringLiteral("/files"); }

    static bool writeUntaggedFiles(const QString& folder, int count)
    {
        // The files are named file0.mp3 through file{count-1}.mp3. A count of 0 writes nothing and
        // returns true.
        for (int number = 0; number < count; ++number) {
            if (!Test::writeMp3(folder + QStringLiteral("/file%1.mp3").arg(number)))
                return false;
        }
        return true;
    }

    // Refreshes the library from the menu page and returns the values its progress bar took.
    static QList<int> refreshAndRecordProgress(CLibraryMenuPage* pMenu)
    {
        // The spy is attached before the click. The click runs the whole scan before it returns,
        // so the spy already holds every value.
        QSignalSpy values(pMenu->findChild<CMDProgressBar*>(), &QProgressBar::valueChanged);
        QTest::mouseClick(button(pMenu, QStringLiteral("Refresh library")), Qt::LeftButton);
        QList<int> shown;
        for (const QList<QVariant>& value : values)
            shown << value.at(0).toInt();
        return shown;
    }

private slots:
    void initTestCase()
    {
        Test::installFakePlayers();
        // The lyrics host points at the local fixture server.
        CServiceHosts::setLyricsHost(QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        const QString config = QDir::homePath() + QStringLiteral("/.config");
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        // The single %1 appears twice and is replaced by the m_storage path in both places.
        const QString userDirs =
            QStringLiteral("XDG_MUSIC_DIR=\"%1/music\"\nXDG_VIDEOS_DIR=\"%1/movies\"\n");
        QVERIFY(Test::writeFile(config + QStringLiteral("/user-dirs.dirs"),
                                userDirs.arg(m_storage.path()).toUtf8()));
        // This checks that the XDG settings took effect before any test scans.
        QCOMPARE(musicFolder(), m_storage.path() + QStringLiteral("/music"));
    }

    // The library is released as at the application's quit, while the SQL driver is still loaded.
    void cleanupTestCase()
    {
        QMetaObject::invokeMethod(CMediaStorage::getInstance(), "onAppQuit");
    }

    void init()
    {
        // Files left by one test are removed so that the next refresh does not scan them.
        for (const QString& folder : {musicFolder(), moviesFolder(), homeFolder()})
            QDir(folder).removeRecursively();
    }

    void menuEntriesOpenTheirPages_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("artists") << int(CLibraryMenuPage::ENTRY_ARTISTS)
                                 << "Orvik::CLibraryArtistsPage" << "Artists"
                                 << QStringList{"Solo", "The Band"};
        QTest::newRow("albums") << int(CLibraryMenuPage::ENTRY_ALBUMS)
                                << "Orvik::CLibraryAlbumsPage" << "Albums"
                                << QStringList{"First Album", "Second Album"};
        // Songs are listed by title, with the untagged file last.
        QTest::newRow("songs") << int(CLibraryMenuPage::ENTRY_SONGS) << "Orvik::CLibrarySongsPage"
                               << "Songs"
                               << QStringList{"Closing", "Duet", "Lonely", "Opening",
                                              "No Meta Data, file name: track01.mp3"};
    }

    void menuEntriesOpenTheirPages()
    {
        QFETCH(int, entry);
        QFETCH(QString, pageClass);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QVERIFY(storeLibrary(MIXED_LIBRARY));
        CLibraryMenuPage menu;
        showPage(&menu);
        QCOMPARE(menu.title(), QStringLiteral("Library"));
        CPage* pPage = pageOpenedBy(&menu, [&] { tapMenuEntry(&menu, entry); });
        QVERIFY(pPage);
        QCOMPARE(QString::fromLatin1(pPage->metaObject()->className()), pageClass);
        // The menu becomes the parent of the page it opens.
        QCOMPARE(pPage->parent(), &menu);
        QCOMPARE(pPage->title(), title);
        QCOMPARE(rowTexts(pPage), rows);
    }

    void listsOpenTheNextPage_data()
    {
        QTest::addColumn<int>("artistRow");
        QTest::addColumn<QString>("albumsTitle");
        QTest::addColumn<QStringList>("albums");
        QTest::addColumn<int>("albumRow");
        QTest::addColumn<QString>("songsTitle");
        QTest::addColumn<QStringList>("songs");
        // Row 1 is The Band. Its First Album lists only Opening, not Solo's duet that is on the
        // same album.
        QTest::newRow("album shared with another artist")
            << 1 << "Albums of The Band" << QStringList{"First Album", "Second Album"} << 0
            << "Songs of First Album" << QStringList{"Opening"};
        // Row 0 is Solo, and album row 1 is Unknown Album. Its empty name leaves the title "Songs
        // of " with nothing after it.
        QTest::newRow("songs without an album")
            << 0 << "Albums of Solo" << QStringList{"First Album", "Unknown Album"} << 1
            << "Songs of " << QStringList{"Lonely"};
    }

    void listsOpenTheNextPage()
    {
        QFETCH(int, artistRow);
        QFETCH(QString, albumsTitle);
        QFETCH(QStringList, albums);
        QFETCH(int, albumRow);
        QFETCH(QString, songsTitle);
        QFETCH(QStringList, songs);
        QVERIFY(storeLibrary(MIXED_LIBRARY));
        CLibraryArtistsPage artistsPage;
        showPage(&artistsPage);
        CPage* pAlbumsPage = pageOpenedBy(&artistsPage, [&] { tapRow(&artistsPage, artistRow); });
        QVERIFY(qobject_cast<CLibraryAlbumsPage*>(pAlbumsPage));
        QCOMPARE(pAlbumsPage->title(), albumsTitle);
        QCOMPARE(rowTexts(pAlbumsPage), albums);

        showPage(pAlbumsPage);
        CPage* pSongsPage = pageOpenedBy(pAlbumsPage, [&] { tapRow(pAlbumsPage, albumRow); });
        QVERIFY(qobject_cast<CLibrarySongsPage*>(pSongsPage));
        QCOMPARE(pSongsPage->title(), songsTitle);
        QCOMPARE(rowTexts(pSongsPage), songs);
    }

    // The list of all albums goes by the album's name alone: every artist's songs on it.
    void albumOfAllAlbumsListsTheSongsOfEveryArtistOnIt()
    {
        QVERIFY(storeLibrary(MIXED_LIBRARY));
        CLibraryAlbumsPage albumsPage;
        showPage(&albumsPage);
        // Row 0 of all albums is First Album, which lists the songs of both artists by title.
        CPage* pSongsPage = pageOpenedBy(&albumsPage, [&] { tapRow(&albumsPage, 0); });
        QVERIFY(qobject_cast<CLibrarySongsPage*>(pSongsPage));
        QCOMPARE(pSongsPage->title(), QStringLiteral("Songs of First Album"));
        QCOMPARE(rowTexts(pSongsPage), (QStringList{"Duet", "Opening"}));
    }

    void emptyLibraryShowsTheListsEmptyText_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("artists") << int(CLibraryMenuPage::ENTRY_ARTISTS) << "No artists found";
        QTest::newRow("albums") << int(CLibraryMenuPage::ENTRY_ALBUMS) << "No albums found";
        QTest::newRow("songs") << int(CLibraryMenuPage::ENTRY_SONGS) << "No songs found";
    }

    void emptyLibraryShowsTheListsEmptyText()
    {
        QFETCH(int, entry);
        QFETCH(QString, text);
        // An empty list makes storeLibrary only clear the library.
        QVERIFY(storeLibrary({}));
        CLibraryMenuPage menu;
        showPage(&menu);
        CPage* pPage = pageOpenedBy(&menu, [&] { tapMenuEntry(&menu, entry); });
        QVERIFY(pPage);
        // The page is shown so that grabbing its view draws the empty text.
        showPage(pPage);
        QVERIFY(rowTexts(pPage).isEmpty());
        QVERIFY(showsEmptyText(listOf(pPage), text));
    }

    void tappedSongPlaysWithTheWholeList()
    {
        QList<LibrarySong> library;
        QStringList expected;
        // The titles "song 0" to "song 8" sort in number order, so row 2 is "song 2". The untitled
        // song sorts last as the tenth row.
        for (int number = 0; number < 9; ++number) {
            const QString uri = QStringLiteral("file:///music/song%1.mp3").arg(number);
            library.append({"the band", "the album", QStringLiteral("song %1").arg(number), uri});
            expected << QStringLiteral("song %1|the band|the album|%2").arg(number).arg(uri);
        }
        library.append({"the band", "", "", "file:///music/untitled.mp3"});
        expected << QStringLiteral("|the band||file:///music/untitled.mp3");
        QVERIFY(storeLibrary(library));

        CLibrarySongsPage page;
        showPage(&page);
        QCOMPARE(rowTexts(&page).last(), QStringLiteral("No Meta Data, file name: untitled.mp3"));
        // The spy must exist before the tap, because the play list is sent while the tap runs.
        QSignalSpy bus(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl);
        tapRow(&page, 2);
        QCOMPARE(bus.count(), 1);
        QCOMPARE(bus.at(0).at(0).toUrl(), QUrl(QStringLiteral("mediaplayer://playaudio")));
        // The second argument of the signal is the play list: all ten songs, with the tapped row
        // as current.
        const CPlayList playList = bus.at(0).at(1).value<CPlayList>();
        QCOMPARE(playList.current(), 2);
        QCOMPARE(describe(playList), expected);
    }

    void refreshScansMusicMoviesAndHome()
    {
        // There is one file in each scan root. The movies file sits in a subfolder and has an
        // upper-case extension.
        QVERIFY(Test::writeMp3(musicFolder() + QStringLiteral("/a.mp3"),
                               {QStringLiteral("Music Artist"), {}, QStringLiteral("From Music")}));
        QVERIFY(Test::writeMp3(
            moviesFolder() + QStringLiteral("/clips/b.MP3"),
            {QStringLiteral("Movie Artist"), {}, QStringLiteral("From Movies")}));
        QVERIFY(Test::writeMp3(homeFolder() + QStringLiteral("/c.mp3"),
                               {QStringLiteral("Home Artist"), {}, QStringLiteral("From Home")}));
        // The stored MIXED_LIBRARY rows are gone after the refresh, which leaves only the three
        // scanned songs.
        QVERIFY(storeLibrary(MIXED_LIBRARY));

        CLibraryMenuPage menu;
        showPage(&menu);
        QCOMPARE(scanControls(&menu), IDLE);
        QList<QStringList> controlsWhileScanning;
        QObject scanWatch;
        // scanWatch is the context object, so the connection ends when scanWatch goes out of scope
        // at the end of the test.
        connect(CMediaGrabber::getInstance(), &CMediaGrabber::onGrabStatus, &scanWatch,
                [&] { controlsWhileScanning << scanControls(&menu); });
        // With three files the bar shows 1 at the start, then 33, 66 and 100, one value per file.
        // Each of the three statuses is sent while the controls are in the scanning state.
        QCOMPARE(refreshAndRecordProgress(&menu), (QList<int>{1, 33, 66, 100}));
        QCOMPARE(controlsWhileScanning, (QList<QStringList>{SCANNING, SCANNING, SCANNING}));
        QCOMPARE(scanControls(&menu), IDLE);

        CLibrarySongsPage songs;
        QCOMPARE(rowTexts(&songs), (QStringList{"From Home", "From Movies", "From Music"}));
    }

    void progressMovesInStepsOfFivePoints_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QList<int>>("shown");
        // For 200 files the bar shows 1, then 6, 11 and so on up to 96: twenty values with no 100.
        QList<int> everyFifth = {1};
        for (int percent = 6; percent < 100; percent += 5)
            everyFifth << percent;
        QTest::newRow("200 files") << 200 << everyFifth;
        QTest::newRow("no files") << 0 << QList<int>{1};
    }

    void progressMovesInStepsOfFivePoints()
    {
        QFETCH(int, files);
        QFETCH(QList<int>, shown);
        QVERIFY(writeUntaggedFiles(musicFolder(), files));
        // The menu is never shown, which scanControls handles through isVisibleTo.
        CLibraryMenuPage menu;
        QCOMPARE(refreshAndRecordProgress(&menu), shown);
        QCOMPARE(scanControls(&menu), IDLE);
    }

    void stopEndsTheScanAndKeepsTheSongsStored()
    {
        // Stop is clicked from inside the handler of the third status.
        const int filesBeforeStop = 3;
        QVERIFY(writeUntaggedFiles(musicFolder(), 30));
        CLibraryMenuPage menu;
        showPage(&menu);
        int statuses = 0;
        QObject scanWatch;
        connect(CMediaGrabber::getInstance(), &CMediaGrabber::onGrabStatus, &scanWatch, [&] {
            if (++statuses == filesBeforeStop)
                QTest::mouseClick(button(&menu, QStringLiteral("Stop")), Qt::LeftButton);
        });
        QTest::mouseClick(button(&menu, QStringLiteral("Refresh library")), Qt::LeftButton);
        // No status arrives after Stop, so the count stays at three.
        QCOMPARE(statuses, filesBeforeStop);
        QCOMPARE(scanControls(&menu), IDLE);
        CLibrarySongsPage songs;
        QCOMPARE(rowTexts(&songs).size(), filesBeforeStop);
    }

    void scannedSongTappedPlaysInTheMediaPlayer()
    {
        // The file name and the tags differ, and the row shows the tag title "Opening Song".
        const QString path = musicFolder() + QStringLiteral("/The Band - Opening.mp3");
        QVERIFY(Test::writeMp3(path, {QStringLiteral("The Band"), QStringLiteral("First"),
                                      QStringLiteral("Opening Song")}));
        CMainWindow window;
        window.show();
        auto* pMenu = qobject_cast<CLibraryMenuPage*>(window.currentPage());
        QVERIFY(pMenu);
        QTest::mouseClick(button(pMenu, QStringLiteral("Refresh library")), Qt::LeftButton);
        tapMenuEntry(pMenu, CLibraryMenuPage::ENTRY_SONGS);
        CPage* pSongs = window.currentPage();
        QVERIFY(qobject_cast<CLibrarySongsPage*>(pSongs));
        QCOMPARE(rowTexts(pSongs), QStringList{"Opening Song"});

        tapRow(pSongs, 0);
        QVERIFY(qobject_cast<CMediaPlayerPage*>(window.currentPage()));
        Test::FakeMediaPlayer* pAudio = Test::fakePlayer(CMediaManager::PLAYER_AUDIO);
        QVERIFY(pAudio);
        // The fake player receives the load later, so these checks retry until it arrives.
        QTRY_VERIFY(pAudio->calls.contains(QStringLiteral("load file://") + path));
        QTRY_COMPARE(window.currentPage()->title(), QStringLiteral("The Band, \"Opening Song\""));
    }

    // The demo home is scanned when it is built, by the program's own scanner in the tool
    // libraryscan: the program's first start there lists the artists without a refresh.
    void homeScannedByTheToolListsItsArtistsAtFirstStart()
    {
        QTemporaryDir home;
        QVERIFY(Test::writeMp3(home.filePath(QStringLiteral("Music/The Band/First/a.mp3")),
                               {QStringLiteral("The Band"), QStringLiteral("First"),
                                QStringLiteral("Opening")}));
        QVERIFY(Test::writeMp3(home.filePath(QStringLiteral("Music/Solo/b.mp3")),
                               {QStringLiteral("Solo"), {}, QStringLiteral("Alone")}));
        // The tool's output is forwarded to the test's own output, and the tool is given up to 60
        // seconds.
        QProcess scan;
        scan.setProcessChannelMode(QProcess::ForwardedChannels);
        // The tool's path is relative to the folder of the test binary.
        scan.start(QCoreApplication::applicationDirPath()
                       + QStringLiteral("/../scripts/demohome/libraryscan"),
                   {home.path()});
        QVERIFY(scan.waitForFinished(60000));
        QCOMPARE(scan.exitCode(), 0);

        QProcessEnvironment environment = Test::environmentWithHome(home.path());
        // Without this variable the scenario does not use the config folder set in initTestCase,
        // which points the music folder at m_storage.
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        const Test::ScenarioResult listed =
            Test::runScenario(QStringLiteral("firstStartArtists"), {}, environment);
        QCOMPARE(listed.exitCode, 0);
        // The artists come in name order.
        QCOMPARE(listed.lines(), (QStringList{"Solo", "The Band"}));
    }
};

MELODARA_TEST_MAIN(TestLibraryPages)
#include "tst_librarypages.moc"

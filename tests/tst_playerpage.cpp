// The media player page with fake players: play lists from the URL bus, next and previous,
// repeat and shuffle, play/pause per player kind, seeking, the title rules, the full-screen
// request for web video and the radio title that alternates between station and song.
#include "core/curldispatcher.h"
#include "mediaplayer/cmediamanager.h"
#include "mediaplayer/cplaylist.h"
#include "pages/cmediaplayerpage.h"
#include "pages/cmediaplayertoolbar.h"
#include "protocol/cservicehosts.h"
#include "transport/cnetconnection.h"
#include "transport/cnetconnectionmanager.h"
#include "tests/support/fakeplayers.h"
#include "tests/support/httpfixtureserver.h"
#include "tests/support/testmain.h"
#include "ui/cmdtoolbutton.h"

using namespace Orvik;

namespace {

// The fake players outlive each page, so `init` clears their recorded calls instead of relying on
// fresh instances.
Test::FakeMediaPlayer* fake(CMediaManager::PlayerType type)
{
    return Test::fakePlayer(type);
}

// Artist and title default to empty, which lets the title rules fall back to the file name taken
// from the address.
CMediaInfo song(const QString& name, const QString& artist = QString(),
                const QString& title = QString())
{
    CMediaInfo item;
    item.setUrl(QStringLiteral("file:///music/") + name);
    item.setArtist(artist);
    item.setTitle(title);
    return item;
}

// Only a.mp3 carries artist and title; `current` picks the starting index, so threeSongs(1) starts
// on b.mp3.
CPlayList threeSongs(int current)
{
    return CPlayList({song(QStringLiteral("a.mp3"), QStringLiteral("the band"), QStringLiteral("my song")),
                      song(QStringLiteral("b.mp3")), song(QStringLiteral("c.mp3"))},
                     current);
}

// Runs what a timer does when it fires, without waiting for it.
void expire(QTimer& timer)
{
    // Emitting timeout by name runs the page's connected slots at once and leaves the timer's own
    // running state untouched, so later isActive checks reflect only what those slots did.
    QMetaObject::invokeMethod(&timer, "timeout");
}

// Goes through the shared dispatcher, so the page receives the URL as it would from any sender;
// the value defaults to an invalid QVariant.
void send(const QString& url, const QVariant& value = QVariant())
{
    CUrlDispatcher::getInstance()->dispatch(url, value);
}

QString loadedUrl(const Test::FakeMediaPlayer* player)
{
    for (int index = player->calls.size() - 1; index >= 0; --index) {
        if (player->calls.at(index).startsWith(QLatin1String("load ")))
            return player->calls.at(index).mid(5);
    }
    return QString();
}

} // namespace

// Each test gets a new page from `init`, and `cleanup` destroys it, so timers and play lists never
// carry over between tests.
class TestPlayerPage : public QObject
{
    Q_OBJECT

private:
    // Answers the page's service requests; its port becomes the lyrics host in `initTestCase`.
    Test::HttpFixtureServer m_server;
    std::unique_ptr<CMediaPlayerPage> m_page;

    // findChild returns the first toolbar found under the page.
    CMediaPlayerToolbar* toolbar() const { return m_page->findChild<CMediaPlayerToolbar*>(); }

    // Emits the toolbar's own signal instead of clicking, so the result does not depend on where
    // each button sits.
    void click(CMediaPlayerToolbar::Button button)
    {
        emit toolbar()->onButtonClick(button);
    }

    // Passing null reports another tab as active; the radio test relies on this to see its title
    // timer stop.
    void activatePage(bool active)
    {
        send(QStringLiteral("app://event/activetabchanged"),
             QVariant::fromValue(CPage::CPageReference(active ? m_page.get() : nullptr)));
    }

private slots:
    void initTestCase()
    {
        // Installed before any page exists, so every page created afterwards drives the fakes.
        Test::installFakePlayers();
        // The desktop's connection comes up on the next turn of the event loop; from then on
        // the page plays at once.
        CNetConnection connection;
        bool wait = false;
        connection.request(&wait);
        QTRY_COMPARE(CNetConnectionManager::getInstance()->getState(),
                     int(CNetConnectionManager::STATE_CONNECTED));
        // The view area asks the services for lyrics, pictures and adverts: empty answers.
        const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
        // Only the lyrics host is pointed at the local fixture server here.
        CServiceHosts::setLyricsHost(host);
    }

    void init()
    {
        m_page = std::make_unique<CMediaPlayerPage>();
        // All three fakes are cleared so that `loadedUrl` sees only the loads made by the current
        // test.
        for (const CMediaManager::PlayerType type :
             {CMediaManager::PLAYER_AUDIO, CMediaManager::PLAYER_VIDEO, CMediaManager::PLAYER_RADIO})
            fake(type)->calls.clear();
    }

    void cleanup()
    {
        m_page.reset();
        // Resets the active player, because a video or radio test would otherwise leave its player
        // active for the next test.
        CMediaManager::getInstance()->setActivePlayer(CMediaManager::PLAYER_AUDIO);
    }

    void playListPicksThePlayerAndItsItem_data()
    {
        QTest::addColumn<QString>("url");
        // The player type is stored as an int and cast back to the enum in the test.
        QTest::addColumn<int>("type");
        QTest::newRow("audio") << "mediaplayer://playaudio" << int(CMediaManager::PLAYER_AUDIO);
        QTest::newRow("video") << "mediaplayer://playvideo" << int(CMediaManager::PLAYER_VIDEO);
        QTest::newRow("radio") << "mediaplayer://playradio" << int(CMediaManager::PLAYER_RADIO);
    }

    void playListPicksThePlayerAndItsItem()
    {
        QFETCH(QString, url);
        QFETCH(int, type);
        // The list starts at index 1, so the chosen player must have loaded b.mp3 rather than the
        // first item.
        send(url, QVariant::fromValue(threeSongs(1)));
        QCOMPARE(int(CMediaManager::getInstance()->activePlayerType()), type);
        QCOMPARE(loadedUrl(fake(CMediaManager::PlayerType(type))), QStringLiteral("file:///music/b.mp3"));
        // Full screen is allowed for the video player only, not for audio or radio.
        QCOMPARE(m_page->isFullScreenAllowed(), type == CMediaManager::PLAYER_VIDEO);
    }

    void nextAndPreviousGoRound_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next") << 0 << int(CMediaPlayerToolbar::BUTTON_NEXT) << "b.mp3";
        // From index 2, next wraps to index 0, a.mp3.
        QTest::newRow("next from the last") << 2 << int(CMediaPlayerToolbar::BUTTON_NEXT) << "a.mp3";
        QTest::newRow("previous") << 2 << int(CMediaPlayerToolbar::BUTTON_PREV) << "b.mp3";
        // From index 0, previous wraps to the last item, c.mp3.
        QTest::newRow("previous from the first") << 0 << int(CMediaPlayerToolbar::BUTTON_PREV) << "c.mp3";
    }

    void nextAndPreviousGoRound()
    {
        QFETCH(int, current);
        QFETCH(int, button);
        QFETCH(QString, expected);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(threeSongs(current)));
        click(CMediaPlayerToolbar::Button(button));
        QCOMPARE(loadedUrl(fake(CMediaManager::PLAYER_AUDIO)), QStringLiteral("file:///music/") + expected);
    }

    void shufflePicksAnyItem()
    {
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(threeSongs(0)));
        // The toolbar's second tool button is taken as shuffle; the isShuffle check confirms that
        // the click turned it on.
        QTest::mouseClick(toolbar()->findChildren<CMDToolButton*>().at(1), Qt::LeftButton);
        QVERIFY(toolbar()->isShuffle());
        QSet<QString> chosen;
        // If each pick were uniform over three items, sixty picks would miss one with a chance of
        // about 3 × (2/3)^60, below one in ten billion.
        for (int round = 0; round < 60; ++round) {
            click(CMediaPlayerToolbar::BUTTON_NEXT);
            chosen << loadedUrl(fake(CMediaManager::PLAYER_AUDIO));
        }
        QCOMPARE(chosen.size(), 3);
    }

    void endedMediaAdvancesOrRepeats()
    {
        Test::FakeMediaPlayer* audio = fake(CMediaManager::PLAYER_AUDIO);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(threeSongs(0)));
        // The fake must be playing for end of file to behave as at the end of a real track.
        audio->play();
        audio->onEOF();
        // End of file only starts the play-next timer; nothing is loaded until the timer fires.
        QVERIFY(m_page->playNextTimer().isActive());
        expire(m_page->playNextTimer());
        QCOMPARE(loadedUrl(audio), QStringLiteral("file:///music/b.mp3"));

        // The toolbar's first tool button is taken as repeat.
        QTest::mouseClick(toolbar()->findChildren<CMDToolButton*>().at(0), Qt::LeftButton);
        QVERIFY(toolbar()->isRepeat());
        audio->play();
        // Clearing here leaves only the calls that repeat itself makes.
        audio->calls.clear();
        audio->onEOF();
        expire(m_page->playNextTimer());
        // Repeat restarts the same item with stop then play and issues no new load.
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("stop"), QStringLiteral("play")}));
    }

    void itemWithoutAddressIsSkipped()
    {
        // A default CMediaInfo has no address, and the list starts on it.
        CPlayList list({CMediaInfo(), song(QStringLiteral("b.mp3"))}, 0);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(list));
        QVERIFY(loadedUrl(fake(CMediaManager::PLAYER_AUDIO)).isEmpty());
        // Skipping the empty item uses the same delayed play-next path as reaching the end of a
        // track.
        QVERIFY(m_page->playNextTimer().isActive());
        expire(m_page->playNextTimer());
        QCOMPARE(loadedUrl(fake(CMediaManager::PLAYER_AUDIO)), QStringLiteral("file:///music/b.mp3"));
    }

    void playPausePerPlayerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("call");
        // The rows cover audio and radio only; radio never pauses, it stops.
        const int audio = CMediaManager::PLAYER_AUDIO, radio = CMediaManager::PLAYER_RADIO;
        QTest::newRow("audio playing pauses") << audio << int(CMediaPlayer::STATE_PLAYING) << "pause";
        QTest::newRow("audio paused plays") << audio << int(CMediaPlayer::STATE_PAUSED) << "play";
        QTest::newRow("audio loaded stops") << audio << int(CMediaPlayer::STATE_LOADED) << "stop";
        // A stopped audio player reloads the current item, a.mp3 from threeSongs(0), rather than
        // resuming.
        QTest::newRow("audio stopped loads again") << audio << int(CMediaPlayer::STATE_STOPPED) << "load file:///music/a.mp3";
        QTest::newRow("radio playing stops") << radio << int(CMediaPlayer::STATE_PLAYING) << "stop";
        // A stopped radio plays again without a new load.
        QTest::newRow("radio stopped plays") << radio << int(CMediaPlayer::STATE_STOPPED) << "play";
    }

    void playPausePerPlayerKind()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, call);
        const QString url = type == CMediaManager::PLAYER_RADIO ? QStringLiteral("mediaplayer://playradio")
                                                                : QStringLiteral("mediaplayer://playaudio");
        send(url, QVariant::fromValue(threeSongs(0)));
        Test::FakeMediaPlayer* player = fake(CMediaManager::PlayerType(type));
        // Sending the list alone leaves the player loaded, so the loaded row needs no call; the
        // compare below confirms each state was reached.
        if (state == CMediaPlayer::STATE_PLAYING || state == CMediaPlayer::STATE_PAUSED)
            player->play();
        if (state == CMediaPlayer::STATE_PAUSED)
            player->pause();
        if (state == CMediaPlayer::STATE_STOPPED)
            player->stop();
        QCOMPARE(int(player->state()), state);
        player->calls.clear();
        click(CMediaPlayerToolbar::BUTTON_PLAYPAUSE);
        // calls.value(0) yields an empty string when nothing was called, so a missing action fails
        // the compare.
        QCOMPARE(player->calls.value(0), call);
    }

    void seekingAsksForTheShareOfTheDuration()
    {
        Test::FakeMediaPlayer* audio = fake(CMediaManager::PLAYER_AUDIO);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(threeSongs(0)));
        audio->play();
        // Seeking needs the media to be seekable and to have a duration; both are set on the
        // fake's metadata.
        audio->mutableMetadata().setSeekable(CMediaMetadata::SEEKABLE_YES);
        audio->mutableMetadata().setDuration(200000);
        audio->calls.clear();
        // Called by name as a slot with a percentage: 50 % of 200000 ms gives a seek to 100000.
        QMetaObject::invokeMethod(m_page.get(), "onProgressChanged", Q_ARG(int, 50));
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("seek 100000")}));

        // Seven hours: the share is computed without overflow.
        audio->mutableMetadata().setDuration(7 * 3600 * 1000);
        audio->calls.clear();
        QMetaObject::invokeMethod(m_page.get(), "onProgressChanged", Q_ARG(int, 95));
        // 25200000 ms × 95 = 2394000000, above the 32-bit int maximum of 2147483647; divided by
        // 100 that is the expected 23940000.
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("seek 23940000")}));
    }

    void titleRules_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        const QString url = QStringLiteral("file:///music/a.mp3");
        // Each word of artist and title is capitalised, and the title is put in quotes after the
        // artist.
        QTest::newRow("both") << "the band" << "my song" << url << "The Band, \"My Song\"";
        QTest::newRow("title only") << "" << "my song" << url << "\"My Song\"";
        // An artist alone is quoted, in the same way as a title alone.
        QTest::newRow("artist only") << "the band" << "" << url << "\"The Band\"";
        // With neither tag present, the title is the last part of the address.
        QTest::newRow("neither: file name") << "" << "" << url << "a.mp3";
        QTest::newRow("neither: file name that spells an escape")
            << "" << "" << "file:///music/100%E9.mp3" << "100%E9.mp3";
        // The library's address of a Latin-1 name on a UTF-8 system, shown as a file manager does.
        QTest::newRow("neither: file name that is no text")
            << "" << "" << "file://localhost/music/100%E9%20pure.mp3"
            << QStringLiteral("100\uFFFD pure.mp3");
    }

    void titleRules()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(QString, shown);
        // Before anything plays, the page shows its default title.
        QCOMPARE(m_page->title(), QStringLiteral("Media Player"));
        // The item is built with an empty name, and the row's URL then replaces its address.
        CMediaInfo item = song(QString(), artist, title);
        item.setUrl(url);
        CPlayList list({item}, 0);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(list));
        QCOMPARE(m_page->title(), shown);
        // Stopping playback brings back the default title.
        fake(CMediaManager::PLAYER_AUDIO)->stop();
        QCOMPARE(m_page->title(), QStringLiteral("Media Player"));
    }

    void radioTitleAlternatesBetweenStationAndSong()
    {
        // The page must be the active tab for the radio title timer to run.
        activatePage(true);
        CMediaInfo station;
        station.setUrl(QStringLiteral("http://radio/sbin/tunein-station.pls?id=1"));
        station.setStationName(QStringLiteral("Harbour FM"));
        send(QStringLiteral("mediaplayer://playradio"), QVariant::fromValue(CPlayList({station}, 0)));
        Test::FakeMediaPlayer* radio = fake(CMediaManager::PLAYER_RADIO);
        radio->play();
        // Playing the radio starts the alternation timer even before any song is known.
        QVERIFY(m_page->radioTitleTimer().isActive());
        QCOMPARE(m_page->title(), QStringLiteral("Harbour FM"));

        radio->mutableMetadata().setArtist(QStringLiteral("ana"));
        radio->mutableMetadata().setTitle(QStringLiteral("day/night"));
        // notify makes the page read the new metadata at once; "day/night" becomes "Day/Night", so
        // the slash also starts a new word.
        radio->mutableMetadata().notify();
        QCOMPARE(m_page->title(), QStringLiteral("Ana, \"Day/Night\""));
        // Each expiry swaps between the station name and the song.
        expire(m_page->radioTitleTimer());
        QCOMPARE(m_page->title(), QStringLiteral("Harbour FM"));
        expire(m_page->radioTitleTimer());
        QCOMPARE(m_page->title(), QStringLiteral("Ana, \"Day/Night\""));
        activatePage(false);
        // Leaving the tab stops the alternation.
        QVERIFY(!m_page->radioTitleTimer().isActive());
    }

    void webVideoAsksForFullScreenAfterAQuietWhile()
    {
        activatePage(true);
        send(QStringLiteral("mediaplayer://playvideo"), QVariant::fromValue(threeSongs(0)));
        // Loading alone starts no full-screen timer; playing starts it with a 15-second interval.
        QVERIFY(!m_page->fullScreenTimer().isActive());
        fake(CMediaManager::PLAYER_VIDEO)->play();
        QVERIFY(m_page->fullScreenTimer().isActive());
        QCOMPARE(m_page->fullScreenTimer().interval(), 15000);

        QStringList requests;
        // Records the value of every togglefullscreen URL the page sends through the dispatcher.
        connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
                [&](const QUrl& url, const QVariant& value) {
                    if (url.host() == QLatin1String("togglefullscreen"))
                        requests << value.toString();
                });
        expire(m_page->fullScreenTimer());
        // A single request, with the value "true", is expected from one expiry.
        QCOMPARE(requests, QStringList{QStringLiteral("true")});

        send(QStringLiteral("app://event/togglefullscreen"), true);
        // While in full screen the timer is stopped and the toolbar is hidden; leaving full screen
        // starts the timer again.
        QVERIFY(!m_page->fullScreenTimer().isActive());
        QVERIFY(toolbar()->isHidden());
        send(QStringLiteral("app://event/togglefullscreen"), false);
        QVERIFY(m_page->fullScreenTimer().isActive());
    }

    void audioNeverAsksForFullScreen()
    {
        activatePage(true);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(threeSongs(0)));
        fake(CMediaManager::PLAYER_AUDIO)->play();
        // An active, playing audio player never starts the full-screen timer.
        QVERIFY(!m_page->fullScreenTimer().isActive());
    }

    void videoButtonSearchesTheSongEncoded()
    {
        QList<QUrl> searches;
        connect(CUrlDispatcher::getInstance(), &CUrlDispatcher::handleUrl, this,
                [&](const QUrl& url, const QVariant&) {
                    if (url.scheme() == QLatin1String("searchengine"))
                        searches << url;
                });
        // With no list yet, the button sends no search.
        click(CMediaPlayerToolbar::BUTTON_VIDEO);
        CPlayList list({song(QStringLiteral("a.mp3"), QStringLiteral("Simon & Garfunkel"), QStringLiteral("#1"))}, 0);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(list));
        click(CMediaPlayerToolbar::BUTTON_VIDEO);
        send(QStringLiteral("mediaplayer://playaudio"), QVariant::fromValue(CPlayList({song(QStringLiteral("x.mp3"))}, 0)));
        // x.mp3 has neither artist nor title, so again no search is made; only the middle click
        // counts.
        click(CMediaPlayerToolbar::BUTTON_VIDEO);
        QCOMPARE(searches.size(), 1);
        // "&" and "#" come back intact through the query, so the values were encoded when the URL
        // was built.
        QCOMPARE(CUrlDispatcher::queryValue(searches.first(), QStringLiteral("artist")), QStringLiteral("Simon & Garfunkel"));
        QCOMPARE(CUrlDispatcher::queryValue(searches.first(), QStringLiteral("title")), QStringLiteral("#1"));
    }
};

MELODARA_TEST_MAIN(TestPlayerPage)
#include "tst_playerpage.moc"

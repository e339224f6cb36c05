// Application-wide services: creation on first use, quit steps in creation order, and the URL bus.
#include "core/csingleton.h"
#include "core/curldispatcher.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

using namespace Orvik;

namespace {

using Test::say;

// Each distinct Name character makes a separate class, so B, A and C are three independent
// singletons. Every step of their life prints the letter and a tag, so the child's output records
// the order of the steps.
template <char Name>
class TestService : public CSingleton<TestService<Name>>
{
    // The constructor is private, so CSingleton needs friendship to build the instance that
    // getInstance hands out.
    friend class CSingleton<TestService<Name>>;

public:
    ~TestService() override { say(QByteArray(1, Name).append(":destroyed")); }

protected:
    // The expected output puts this release step right after the same letter's beforeDestroy line
    // and before main returns.
    void destroySingleton() override { say(QByteArray(1, Name).append(":release")); }

private:
    TestService()
    {
        // Connecting in the constructor means the beforeDestroy signal is caught for the whole
        // life of this instance.
        QObject::connect(this, &CSingletonPrivate::beforeDestroy,
                         [] { say(QByteArray(1, Name).append(":beforeDestroy")); });
    }
};

} // namespace

// Runs in a child process. The services are created in the order B, A, C, so creation order
// differs from both alphabetical order and reverse order, and the parent can tell these orders
// apart.
MELODARA_SCENARIO(quitOrder)
{
    QApplication app(argc, argv);
    TestService<'B'>::getInstance();
    TestService<'A'>::getInstance();
    TestService<'C'>::getInstance();
    // A second call must return the same pointer. Exit code 2 reports a mismatch to the parent,
    // which requires exit code 0.
    if (TestService<'A'>::getInstance() != TestService<'A'>::getInstance())
        return 2;
    // The zero timer fires only once exec has started the event loop, so exec returns normally and
    // the quit steps run while main is still inside exec.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int result = app.exec();
    say("main returns");
    return result;
}

class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void quitStepsRunOnceInCreationOrderBeforeDestruction()
    {
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("quitOrder"));
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        // The quit steps, beforeDestroy then release, run once per service in creation order B, A,
        // C, all before main returns. The destructors come only after that, in reverse order C, A,
        // B.
        const QList<QByteArray> expected = {
            "B:beforeDestroy", "B:release", "A:beforeDestroy", "A:release", "C:beforeDestroy",
            "C:release", "main returns", "C:destroyed", "A:destroyed", "B:destroyed"};
        // trimmed drops the final newline, so split gives no empty last entry to spoil the
        // comparison.
        QCOMPARE(result.output.trimmed().split('\n'), expected);
    }

    void dispatchReachesListenersInConnectionOrderWithData()
    {
        QStringList calls;
        CUrlDispatcher* bus = CUrlDispatcher::getInstance();
        QObject first, second;
        // Listeners are recorded in the order they are called. Each one has its own context
        // object, so it is disconnected when that object goes out of scope at the end of the test.
        connect(bus, &CUrlDispatcher::handleUrl, &first, [&](const QUrl& url, const QVariant& data) {
            calls << QStringLiteral("first %1 %2").arg(url.toString(), data.toString());
        });
        connect(bus, &CUrlDispatcher::handleUrl, &second, [&](const QUrl& url, const QVariant& data) {
            calls << QStringLiteral("second %1 %2").arg(url.toString(), data.toString());
        });
        bus->dispatch(QStringLiteral("app://togglefullscreen"), true);
        // No data is passed here, so data.toString() is empty and the expected lines end in a
        // trailing space.
        bus->dispatch(QStringLiteral("app://event/hideevent"));
        QCOMPARE(calls, (QStringList{QStringLiteral("first app://togglefullscreen true"),
                                     QStringLiteral("second app://togglefullscreen true"),
                                     QStringLiteral("first app://event/hideevent "),
                                     QStringLiteral("second app://event/hideevent ")}));
    }

    void nestedDispatchReachesEveryListenerBeforeTheOuterGoesOn()
    {
        QStringList calls;
        CUrlDispatcher* bus = CUrlDispatcher::getInstance();
        QObject requester, follower;
        // The requester dispatches again while the outer dispatch is still running. The expected
        // list shows both listeners get the inner URL before the outer one reaches the follower.
        connect(bus, &CUrlDispatcher::handleUrl, &requester, [&](const QUrl& url, const QVariant&) {
            calls << QStringLiteral("requester ") + url.host();
            if (url.host() == QLatin1String("togglefullscreen"))
                bus->dispatch(QStringLiteral("app://event/togglefullscreen"), true);
        });
        connect(bus, &CUrlDispatcher::handleUrl, &follower, [&](const QUrl& url, const QVariant&) {
            calls << QStringLiteral("follower ") + url.host();
        });
        bus->dispatch(QStringLiteral("app://togglefullscreen"), true);
        QCOMPARE(calls, (QStringList{QStringLiteral("requester togglefullscreen"),
                                     QStringLiteral("requester event"),
                                     QStringLiteral("follower event"),
                                     QStringLiteral("follower togglefullscreen")}));
    }

    // The rows hold text that could break a query string if it were put in as is: an empty value,
    // '&' between items, and '%', '#', '=', '+', '?' and '/'. They also include non-ASCII letters
    // and a symbol.
    void searchVideoUrlCarriesAnyTextWhole_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QStringLiteral("Adele") << QStringLiteral("Hello");
        QTest::newRow("empty artist") << QString() << QStringLiteral("Hello");
        QTest::newRow("ampersand") << QStringLiteral("Simon & Garfunkel") << QStringLiteral("Cecilia");
        QTest::newRow("reserved") << QStringLiteral("50% #1") << QStringLiteral("a=b+c?/d");
        QTest::newRow("non-ASCII") << QStringLiteral("Björk") << QStringLiteral("Jóga ✓");
    }

    void searchVideoUrlCarriesAnyTextWhole()
    {
        QFETCH(QString, artist);
        QFETCH(QString, title);
        const QUrl url(CUrlDispatcher::searchVideoUrl(artist, title));
        QCOMPARE(url.scheme(), QStringLiteral("searchengine"));
        QCOMPARE(url.host(), QStringLiteral("searchvideo"));
        // Checked on its own so that an empty artist must still appear as a query item rather than
        // be dropped.
        QVERIFY(QUrlQuery(url).hasQueryItem(QStringLiteral("artist")));
        QCOMPARE(CUrlDispatcher::queryValue(url, QStringLiteral("artist")), artist);
        QCOMPARE(CUrlDispatcher::queryValue(url, QStringLiteral("title")), title);
    }

    void searchVideoUrlOfPlainTextIsUnchanged()
    {
        // Text with nothing to encode comes out exactly as written, with artist before title.
        QCOMPARE(CUrlDispatcher::searchVideoUrl(QStringLiteral("Adele"), QStringLiteral("Hello")),
                 QStringLiteral("searchengine://searchvideo?artist=Adele&title=Hello"));
    }
};

MELODARA_TEST_MAIN(TestServices)
#include "tst_services.moc"

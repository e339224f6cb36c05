// The platform context: D-Bus calls and display states reaching the application, the browser,
// raising the application, failed initialisation and quitting. Every scenario runs in a process of
// its own on the test's private session bus.
#include "core/cossocontext.h"
#include "platform/cossotestdriver.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QDataStream>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <limits>

using namespace Orvik;

namespace {

// Service name and object path the program registers on the session bus. The call scenario sends
// to them, and failedStart claims the name first so the program's own registration fails.
const QString SERVICE = QStringLiteral("org.melodara.Community");
const QString PATH = QStringLiteral("/org/melodara/Community");
// Browser service that openUrl calls. The openUrl scenario registers it on the second connection
// only when asked to.
const QString BROWSER_SERVICE = QStringLiteral("org.melodara.Browser");
const QString BROWSER_PATH = QStringLiteral("/org/melodara/Browser");
// Path and interface of the display StateChanged signals that the display scenario sends to the
// program.
const QString DISPLAY_PATH = QStringLiteral("/org/melodara/Platform/Display");
const QString DISPLAY_INTERFACE = QStringLiteral("org.melodara.Platform.Display");
// Holds non-ASCII characters in both path and query, so the text must pass unchanged through the
// browser call and the desktop fallback.
const QString WEB_ADDRESS = QStringLiteral("https://example.org/søk?q=Björk✓");
// Upper bound for each wait on a bus reply or signal. A scenario returns 2 when a wait runs out.
constexpr int WAIT_MS = 10000;
// Extra time after the awaited condition, so late or unwanted calls and signals still show up in
// the output.
constexpr int SETTLE_MS = 300;

using Test::say;

// A second connection to the session bus: the program's own is the default one.
QDBusConnection otherConnection()
{
    // connectToBus with an existing name returns that connection, so every call here yields the
    // same second connection.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
}

// Formats an argument as "typeName:value", or "null" for a null QVariant. The "unknown type" row
// shows an unsupported argument arriving as null.
QString argumentText(const QVariant& argument)
{
    return argument.isNull() ? QStringLiteral("null")
                             : QStringLiteral("%1:%2").arg(QLatin1String(argument.typeName()),
                                                           argument.toString());
}

QString argumentsText(const QVariantList& arguments)
{
    QStringList texts;
    for (const QVariant& argument : arguments)
        texts << argumentText(argument);
    return texts.join(QStringLiteral(", "));
}

// Serialises the argument list with QDataStream and base64 so it survives as a command-line
// argument. decode() reads it back in the child.
QString encode(const QVariantList& arguments)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << arguments;
    return QString::fromLatin1(data.toBase64());
}

QVariantList decode(const char* text)
{
    QVariantList arguments;
    QDataStream stream(QByteArray::fromBase64(text));
    stream >> arguments;
    return arguments;
}

// An empty list gives an empty string, which is why an empty fallback prints as "opened " or
// "fallback " with a trailing space.
QString urlsText(const QList<QUrl>& urls)
{
    QStringList texts;
    for (const QUrl& url : urls)
        texts << url.toString();
    return texts.join(QLatin1Char(' '));
}

// A browser service on another connection that records every call and answers it.
class FakeBrowser : public QDBusVirtualObject
{
public:
    // One entry per received call: interface, member and formatted arguments, in arrival order.
    QStringList calls;

    // Empty introspection data is enough, because callers here invoke methods by name.
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        calls << QStringList{message.interface(), message.member(),
                             argumentsText(message.arguments())}
                     .join(QLatin1Char(' '));
        // Every call gets an empty reply, so the program's call completes instead of running into
        // a D-Bus timeout.
        connection.send(message.createReply());
        // Returning true marks the message as handled, so QtDBus sends no error reply of its own.
        return true;
    }
};

} // namespace

// argv: interface, method, encoded arguments. Calls the program from another connection.
MELODARA_SCENARIO(call)
{
    QApplication app(argc, argv);
    COssoContext* pContext = COssoContext::getInstance();
    // The spy is attached before any bus traffic, so the event caused by the call is recorded.
    QSignalSpy events(pContext, &COssoContext::onOssoEvent);
    bool onGuiThread = false;
    // Overwritten on each emission, so it reflects the thread of the last event.
    QObject::connect(pContext, &COssoContext::onOssoEvent,
                     [&] { onGuiThread = QThread::currentThread() == app.thread(); });

    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, QString::fromLatin1(argv[1]),
                                                       QString::fromLatin1(argv[2]));
    call.setArguments(decode(argv[3]));
    // Sent from the second connection, so the call reaches the program from outside, as it would
    // from another process.
    const QDBusPendingCall reply = otherConnection().asyncCall(call);
    if (!QTest::qWaitFor([&] { return reply.isFinished(); }, WAIT_MS))
        return 2;
    // The parent expects "reply arguments 0": the program answers the call with an empty reply.
    say(reply.isError() ? QStringLiteral("reply ") + reply.error().name()
                        : QStringLiteral("reply arguments %1").arg(reply.reply().arguments().size()));
    for (const QList<QVariant>& signal : qAsConst(events)) {
        // Each spied signal carries one OssoEvent with the interface, method and converted
        // arguments.
        const auto event = signal.at(0).value<COssoContext::OssoEvent>();
        say(QStringLiteral("event %1 %2 %3")
                .arg(event.interface, event.method,
                     onGuiThread ? QStringLiteral("gui") : QStringLiteral("other")));
        say(QStringLiteral("args ") + argumentsText(event.args));
    }
    return 0;
}

// argv: "taken" when another connection owns the service name first.
MELODARA_SCENARIO(failedStart)
{
    QApplication app(argc, argv);
    // Claims the program's service name first so its registration fails. Returning 3 marks a
    // failed setup rather than a program result.
    if (qstrcmp(argv[1], "taken") == 0 && !otherConnection().registerService(SERVICE))
        return 3;
    COssoContext* pContext = COssoContext::getInstance();
    // Called after the failed initialisation. The parent expects "top 0" and an empty fallback
    // list, so neither call reaches the driver.
    pContext->bringToTop();
    pContext->openUrl(WEB_ADDRESS);
    QTest::qWait(SETTLE_MS);
    say(QStringLiteral("top %1").arg(COssoTestDriver::applicationTopCount()));
    say(QStringLiteral("opened %1").arg(urlsText(COssoTestDriver::browserFallbackUrls())));
    // Quitting must still work after the failure. The final "quit" line shows exec() returned.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    say(QStringLiteral("quit"));
    return 0;
}

MELODARA_SCENARIO(display)
{
    QApplication app(argc, argv);
    COssoContext* pContext = COssoContext::getInstance();
    QSignalSpy states(pContext, &COssoContext::onOssoDisplayEvent);
    bool allOnGuiThread = true;
    QObject::connect(pContext, &COssoContext::onOssoDisplayEvent,
                     [&] { allOnGuiThread &= QThread::currentThread() == app.thread(); });

    QDBusConnection bus = otherConnection();
    // Each StateChanged signal carries one string argument and is sent from the second connection.
    const auto sendState = [&](const char* state) {
        QDBusMessage signal =
            QDBusMessage::createSignal(DISPLAY_PATH, DISPLAY_INTERFACE, QStringLiteral("StateChanged"));
        signal << QString::fromLatin1(state);
        bus.send(signal);
    };
    // QtDBus may reorder what reaches a connection before its first turn of the event loop:
    // the order is kept from the first delivered signal on.
    sendState("on");
    if (!QTest::qWaitFor([&] { return states.size() == 1; }, WAIT_MS))
        return 2;
    // "bright" yields no state, so these three sends bring the total to 3, not 4.
    for (const char* state : {"off", "bright", "dimmed"})
        sendState(state);
    if (!QTest::qWaitFor([&] { return states.size() == 3; }, WAIT_MS))
        return 2;
    // No wait follows. The parent expects a fourth entry, so this driver event reaches the spy
    // before it is read.
    COssoTestDriver::emitDisplayState(OSSO_DISPLAY_OFF);

    QStringList received;
    for (const QList<QVariant>& signal : qAsConst(states))
        received << QString::number(signal.at(0).value<COssoContext::DisplayState>());
    say(QStringLiteral("display ") + received.join(QLatin1Char(' ')));
    say(allOnGuiThread ? QStringLiteral("gui") : QStringLiteral("other"));
    return 0;
}

// argv: "browser" when a browser service runs on another connection, else "none".
MELODARA_SCENARIO(openUrl)
{
    QApplication app(argc, argv);
    QDBusConnection browserBus = otherConnection();
    FakeBrowser browser;
    // With "browser", both the service name and the object must register on the second connection.
    // Otherwise the scenario returns 3 as a setup failure.
    if (qstrcmp(argv[1], "browser") == 0
        && !(browserBus.registerService(BROWSER_SERVICE)
             && browserBus.registerVirtualObject(BROWSER_PATH, &browser)))
        return 3;

    COssoContext* pContext = COssoContext::getInstance();
    // With a browser running, both addresses go to it. Without one, only the web address reaches
    // the desktop fallback and the file address is dropped.
    pContext->openUrl(QStringLiteral("file:///etc/passwd"));
    pContext->openUrl(WEB_ADDRESS);
    // Printed before any event loop turn. The expected 0 shows that no browser call is handled
    // before openUrl returns.
    say(QStringLiteral("calls during openUrl %1").arg(browser.calls.size()));
    // Ends once both browser calls arrived or the fallback received something. SETTLE_MS then
    // gives any extra call or fallback time to appear.
    if (!QTest::qWaitFor([&] {
            return browser.calls.size() == 2 || !COssoTestDriver::browserFallbackUrls().isEmpty();
        }, WAIT_MS))
        return 2;
    QTest::qWait(SETTLE_MS);
    for (const QString& call : qAsConst(browser.calls))
        say(QStringLiteral("browser ") + call);
    say(QStringLiteral("fallback ") + urlsText(COssoTestDriver::browserFallbackUrls()));
    return 0;
}

MELODARA_SCENARIO(afterQuit)
{
    QApplication app(argc, argv);
    COssoContext* pContext = COssoContext::getInstance();
    QSignalSpy events(pContext, &COssoContext::onOssoEvent);
    QSignalSpy states(pContext, &COssoContext::onOssoDisplayEvent);
    // The only bringToTop before quit. The parent expects top 1, so the later one adds nothing.
    pContext->bringToTop();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();

    // After exec() has returned, the scenario sends a method call, a display signal and a driver
    // display event, then calls bringToTop and openUrl again.
    QDBusConnection bus = otherConnection();
    const QDBusPendingCall reply = bus.asyncCall(QDBusMessage::createMethodCall(
        SERVICE, PATH, QStringLiteral("org.example.Any"), QStringLiteral("launch")));
    QDBusMessage signal =
        QDBusMessage::createSignal(DISPLAY_PATH, DISPLAY_INTERFACE, QStringLiteral("StateChanged"));
    signal << QStringLiteral("off");
    bus.send(signal);
    COssoTestDriver::emitDisplayState(OSSO_DISPLAY_OFF);
    pContext->bringToTop();
    pContext->openUrl(WEB_ADDRESS);
    if (!QTest::qWaitFor([&] { return reply.isFinished(); }, WAIT_MS))
        return 2;
    QTest::qWait(SETTLE_MS);
    // ServiceUnknown shows the program no longer owns its service name once it has quit.
    say(QStringLiteral("call ") + reply.error().name());
    say(QStringLiteral("events %1 states %2 top %3 opened %4")
            .arg(events.size())
            .arg(states.size())
            .arg(COssoTestDriver::applicationTopCount())
            .arg(COssoTestDriver::browserFallbackUrls().size()));
    return 0;
}

class TestOssoContext : public QObject
{
    Q_OBJECT

private:
    // Points the session bus address at a path that does not exist, so the child cannot reach any
    // session bus.
    static QProcessEnvironment withoutSessionBus()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/melodara-bus"));
        return environment;
    }

private slots:
    void callFromAnotherConnectionReachesTheApplication_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("log");

        const QString any = QStringLiteral("org.example.Any");
        const QString open = QStringLiteral("open");
        // A launch call on the program's own interface, with no arguments, gives "args " with
        // nothing after it.
        QTest::newRow("launch") << SERVICE << QStringLiteral("launch") << QVariantList() << QString()
                                << QString();
        QTest::newRow("int32") << any << open << QVariantList{qint32(-7)} << "int:-7" << QString();
        QTest::newRow("uint32") << any << open << QVariantList{quint32(4000000000u)}
                                << "uint:4000000000" << QString();
        QTest::newRow("boolean") << any << open << QVariantList{true, false}
                                 << "bool:true, bool:false" << QString();
        // Doubles arrive as uint: 2.75 becomes 2, -3.5 and NaN become 0, and 1e12 is clamped to
        // 4294967295, the largest quint32.
        QTest::newRow("double drops fraction") << any << open << QVariantList{2.75} << "uint:2"
                                               << QString();
        QTest::newRow("negative double") << any << open << QVariantList{-3.5} << "uint:0" << QString();
        QTest::newRow("NaN") << any << open << QVariantList{std::numeric_limits<double>::quiet_NaN()}
                             << "uint:0" << QString();
        QTest::newRow("double too large") << any << open << QVariantList{1e12} << "uint:4294967295"
                                          << QString();
        QTest::newRow("non-ASCII string") << any << open << QVariantList{QStringLiteral("Björk – Jóga ✓")}
                                          << "QString:Björk – Jóga ✓" << QString();
        // A qint64 argument is not converted: it arrives as null and a log line is written, while
        // the string after it still converts.
        QTest::newRow("unknown type") << any << open
                                      << QVariantList{qint64(5), QStringLiteral("next")}
                                      << "null, QString:next"
                                      << "COssoContext::DBus message Unknown type: 120";
    }

    void callFromAnotherConnectionReachesTheApplication()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, expected);
        QFETCH(QString, log);

        // The argument list is passed to the child in encoded form, because argv carries only
        // text.
        const Test::ScenarioResult result =
            Test::runScenario(QStringLiteral("call"), {interface, method, encode(arguments)});
        // On failure, the child's error output is shown as the message.
        QVERIFY2(result.finished && result.exitCode == 0, result.errors.constData());
        // Expects an empty reply, then exactly one event with this interface and method emitted on
        // the GUI thread, then the converted arguments.
        QCOMPARE(result.lines(),
                 (QStringList{QStringLiteral("reply arguments 0"),
                              QStringLiteral("event %1 %2 gui").arg(interface, method),
                              QStringLiteral("args ") + expected}));
        const QString errors = QString::fromUtf8(result.errors);
        // Both init lines must appear together and in this order in the child's error output.
        QVERIFY(errors.contains(QLatin1String(
            "COssoContext::init: Initialization...\nCOssoContext::init: Initialized\n")));
        QVERIFY(errors.contains(
            QStringLiteral("COssoContext::DBus message %1, %2\n").arg(interface, method)));
        QVERIFY(errors.contains(log));
    }

    void failedInitialisationIsLoggedAndTheProgramRunsOn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("sessionBus");
        QTest::newRow("service name taken") << QStringLiteral("taken") << true;
        QTest::newRow("no session bus") << QStringLiteral("free") << false;
    }

    void failedInitialisationIsLoggedAndTheProgramRunsOn()
    {
        QFETCH(QString, mode);
        QFETCH(bool, sessionBus);

        // "taken" keeps the normal environment. The no-bus row runs the child with the unreachable
        // bus address.
        const Test::ScenarioResult result = Test::runScenario(
            QStringLiteral("failedStart"), {mode},
            sessionBus ? QProcessEnvironment::systemEnvironment() : withoutSessionBus());
        QVERIFY2(result.finished && result.exitCode == 0, result.errors.constData());
        QCOMPARE(result.lines(),
                 (QStringList{QStringLiteral("top 0"), QStringLiteral("opened "),
                              QStringLiteral("quit")}));
        const QByteArray errors = result.errors;
        // The failure is logged straight after initialisation starts, and success is never logged.
        QVERIFY(errors.contains(
            "COssoContext::init: Initialization...\nCOssoContext::Failed to initialize LibOSSO\n"));
        QVERIFY(!errors.contains("COssoContext::init: Initialized"));
    }

    void displayStatesFromTheBusAndTheDriverReachTheApplication()
    {
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("display"));
        QVERIFY2(result.finished && result.exitCode == 0, result.errors.constData());
        // on, off and dimmed from the bus ("bright" is no state), then off from the driver
        QCOMPARE(result.lines(),
                 (QStringList{QStringLiteral("display 0 1 2 1"), QStringLiteral("gui")}));
    }

    void openUrlCallsTheBrowserOrFallsBackToTheDesktop_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QStringList>("expected");
        // Every browser call uses open_new_window on the browser interface with the address and
        // false.
        const QString browserCall =
            QStringLiteral("browser org.melodara.Browser open_new_window QString:%1, bool:false");
        QTest::newRow("browser service runs")
            << QStringLiteral("browser")
            << QStringList{browserCall.arg(QStringLiteral("file:///etc/passwd")),
                           browserCall.arg(WEB_ADDRESS), QStringLiteral("fallback ")};
        // Only the web address leaves for the desktop's browser.
        QTest::newRow("no browser service")
            << QStringLiteral("none")
            << QStringList{QStringLiteral("fallback ") + QUrl(WEB_ADDRESS).toString()};
    }

    void openUrlCallsTheBrowserOrFallsBackToTheDesktop()
    {
        QFETCH(QString, browser);
        QFETCH(QStringList, expected);

        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("openUrl"), {browser});
        QVERIFY2(result.finished && result.exitCode == 0, result.errors.constData());
        // Every run first prints "calls during openUrl 0", then the rows' expected lines.
        QCOMPARE(result.lines(), QStringList{QStringLiteral("calls during openUrl 0")} + expected);
    }

    void nothingArrivesAfterQuit()
    {
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("afterQuit"));
        QVERIFY2(result.finished && result.exitCode == 0, result.errors.constData());
        // The call to the program's service must fail as unknown, and nothing after quit may be
        // counted except the earlier top.
        QCOMPARE(result.lines(),
                 (QStringList{QStringLiteral("call org.freedesktop.DBus.Error.ServiceUnknown"),
                              QStringLiteral("events 0 states 0 top 1 opened 0")}));
    }
};

MELODARA_TEST_MAIN(TestOssoContext)
#include "tst_ossocontext.moc"

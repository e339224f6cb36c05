// Start-up and shutdown as a user meets them: the log file or console, the splash kept up for two
// seconds, the main window shown full screen with lists that scroll by finger, and the exit when
// the splash disappears early.
// Each run is a child process that runs the whole program.
#include "app/cmainwindow.h"
#include "app/csplashwindow.h"
#include "app/startup.h"
#include "core/csingleton.h"
#include "tests/support/scenario.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScroller>
#include <QTemporaryDir>
#include <QTimer>

using namespace Orvik;

namespace {

using Test::say;

// The window shows lists, and every one of them scrolls by finger.
bool shownListsScrollByFinger(QWidget* pWindow)
{
    // Hidden views are skipped. A window with no visible list at all also returns false.
    int shown = 0;
    for (QAbstractItemView* pView : pWindow->findChildren<QAbstractItemView*>()) {
        if (!pView->isVisible())
            continue;
        // The scroller is looked up on the viewport, not on the view itself.
        if (!QScroller::hasScroller(pView->viewport()))
            return false;
        ++shown;
    }
    return shown > 0;
}

// Watches the program from inside: reports when the splash and the main window appear and
// disappear, with the time since the application object was made.
class Observer : public QObject
{
public:
    // watchProgram builds the observer in a pre-routine as the application object is made, so
    // times count from then.
    Observer(bool hideSplashEarly, QObject* parent)
        : QObject(parent)
        , m_hideSplashEarly(hideSplashEarly)
    {
        m_clock.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only show and hide events matter, and the filter returns false so it never consumes an
        // event.
        const bool isShow = event->type() == QEvent::Show;
        if (!isShow && event->type() != QEvent::Hide)
            return false;
        const char* kind = qobject_cast<CSplashWindow*>(watched) ? "splash"
                           : qobject_cast<CMainWindow*>(watched) ? "main"
                                                                   : nullptr;
        // Only top-level splash or main windows are reported.
        if (!kind || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        // Each line reads "<kind> <shown|hidden> <ms>". timeOf matches the first two words and
        // reads the third.
        say(QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), QLatin1String(isShow ? "shown" : "hidden")).arg(m_clock.elapsed()));
        if (isShow && qobject_cast<CMainWindow*>(watched))
            onMainWindowShown(static_cast<QWidget*>(watched));
        if (isShow && qobject_cast<CSplashWindow*>(watched) && m_hideSplashEarly)
            QTimer::singleShot(300, watched, [watched] { static_cast<QWidget*>(watched)->hide(); });
        return false;
    }

private:
    void onMainWindowShown(QWidget* window)
    {
        // The zero timer delays the checks until the show event has been handled. The two debug
        // messages, the second one empty, are what the log test expects to find as "\na message
        // for the log\n\n".
        QTimer::singleShot(0, window, [window] {
            say(QStringLiteral("main fullscreen %1").arg(window->isFullScreen()));
            say(QStringLiteral("main lists scroll by finger %1")
                    .arg(shownListsScrollByFinger(window)));
            qDebug("a message for the log");
            qDebug("%s", "");
            QCoreApplication::quit();
        });
    }

    QElapsedTimer m_clock;
    bool m_hideSplashEarly;
};

// A service that tells when it runs its quit steps.
class QuitWitness : public CSingleton<QuitWitness>
{
    friend class CSingleton<QuitWitness>;

protected:
    // The test looks for this line to confirm that the quit steps ran.
    void destroySingleton() override { say(QStringLiteral("services released")); }

private:
    QuitWitness() = default;
};

// programSplashVanishes sets this before runProgram. The Observer reads it when the pre-routine
// builds it.
bool hideSplashEarly = false;

void watchProgram()
{
    qApp->installEventFilter(new Observer(hideSplashEarly, qApp));
    QuitWitness::getInstance();
}

// Arguments after the scenario name: the log directory, then the program's own arguments.
int runProgram(int argc, char** argv)
{
    // The pre-routine runs when runApplication constructs the application object, so watching
    // starts before any window exists.
    qAddPreRoutine(watchProgram);
    const QString logDirectory = QString::fromLocal8Bit(argv[1]);
    // The program name is copied over the log directory and the list is shifted by one. For
    // example, {scenario, dir, "-x"} becomes {scenario, "-x"} with argc 2.
    argv[1] = argv[0];
    int programArgc = argc - 1;
    const int result = runApplication(programArgc, argv + 1, logDirectory);
    say(QStringLiteral("exit %1").arg(result));
    return result;
}

} // namespace

MELODARA_SCENARIO(program)
{
    return runProgram(argc, argv);
}

// The program's name is the scenario's name, so this one runs a program called "logtoconsole".
MELODARA_SCENARIO(logtoconsole)
{
    // The program's own argument list then starts with "logtoconsole", but only as argv[0].
    return runProgram(argc, argv);
}

MELODARA_SCENARIO(programSplashVanishes)
{
    hideSplashEarly = true;
    return runProgram(argc, argv);
}

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QString logDirectory() const { return m_home.filePath(QStringLiteral("MyDocs/.melodara-community/logs/")); }

    // Returns -1 when the event never happened. For "splash shown 2150", the time is 2150.
    static int timeOf(const QStringList& output, const QString& event)
    {
        for (const QString& line : output) {
            if (line.startsWith(event + QLatin1Char(' ')))
                return line.section(QLatin1Char(' '), 2).toInt();
        }
        return -1;
    }

private slots:
    void init()
    {
        // Each test starts from an empty home directory.
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
    }

    void programShowsSplashThenMainWindowAndWritesItsLog()
    {
        QDir().mkpath(logDirectory());
        // A log left from an earlier run must be replaced, not appended to.
        QFile old(logDirectory() + QStringLiteral("log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("left over from the last run\n");
        old.close();

        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("program"), {logDirectory()});
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        const QStringList output = result.lines();
        const int splashShown = timeOf(output, QStringLiteral("splash shown"));
        const int splashHidden = timeOf(output, QStringLiteral("splash hidden"));
        const int mainShown = timeOf(output, QStringLiteral("main shown"));
        QVERIFY2(splashShown >= 0 && mainShown >= 0 && splashHidden >= 0, result.output.constData());
        // The splash stays up at least 2000 ms, and the main window appears no earlier.
        QVERIFY2(splashHidden - splashShown >= 2000, result.output.constData());
        QVERIFY(mainShown >= splashShown + 2000);
        QVERIFY(output.contains(QStringLiteral("main fullscreen 1")));
        QVERIFY(output.contains(QStringLiteral("main lists scroll by finger 1")));
        QVERIFY(output.contains(QStringLiteral("services released")));

        QFile log(logDirectory() + QStringLiteral("log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray content = log.readAll();
        QVERIFY(!content.contains("left over"));
        QVERIFY2(content.contains("\na message for the log\n\n"), content.constData());
        // The message went into the log file and not to standard error.
        QVERIFY(!result.errors.contains("a message for the log"));
    }

    void consoleSwitchKeepsMessagesOffTheLog_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("logged");
        // Only an exact lowercase argument, in any position, counts as the switch. It keeps the
        // log directory from being made and sends messages to standard error.
        QTest::newRow("switch") << QStringList{QStringLiteral("logtoconsole")} << false;
        QTest::newRow("switch after others") << QStringList{QStringLiteral("-x"), QStringLiteral("logtoconsole")} << false;
        QTest::newRow("other letter case") << QStringList{QStringLiteral("LogToConsole")} << true;
        QTest::newRow("part of an argument") << QStringList{QStringLiteral("logtoconsole2")} << true;
    }

    void consoleSwitchKeepsMessagesOffTheLog()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, logged);
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("program"), QStringList{logDirectory()} + arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QDir(logDirectory()).exists(), logged);
        QCOMPARE(result.errors.contains("a message for the log"), !logged);
    }

    void programNamedLikeTheSwitchStillLogs()
    {
        // The program's own name is not read as the switch.
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("logtoconsole"), {logDirectory()});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(QFile::exists(logDirectory() + QStringLiteral("log")));
    }

    void unusableLogDirectoryLeavesMessagesOnTheConsole()
    {
        // A regular file where a directory must go makes creating the log path fail.
        QFile blocker(m_home.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString impossible = blocker.fileName() + QStringLiteral("/logs/");
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("program"), {impossible});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.errors.contains("main::failed to create logs path"));
        QVERIFY(result.errors.contains("a message for the log"));
    }

    void splashVanishingEndsTheProgramAfterTheQuitSteps()
    {
        const Test::ScenarioResult result = Test::runScenario(QStringLiteral("programSplashVanishes"), {logDirectory()});
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        const QStringList output = result.lines();
        // The main window never appears, yet the quit steps still run and the program exits with
        // 0.
        QVERIFY2(timeOf(output, QStringLiteral("main shown")) < 0, result.output.constData());
        QVERIFY(output.contains(QStringLiteral("services released")));
        QVERIFY(output.contains(QStringLiteral("exit 0")));
    }
};

MELODARA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

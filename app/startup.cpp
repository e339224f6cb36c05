#include "app/startup.h"

#include "app/appresources.h"
#include "app/cmainwindow.h"
#include "app/csplashwindow.h"
#include "core/cossocontext.h"
#include "platform/cfingerscrolldesktop.h"
#include "transport/cnetconnectionmanager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstring>

namespace Orvik {

namespace {

const char LOG_TO_CONSOLE[] = "logtoconsole";
const char LOG_FILE_NAME[] = "log";
// The splash stays up this long after the main window has been built.
const qint64 SPLASH_WAIT_MS = 1999;

QString logFilePath;

// Every message becomes one line of the log file; the file is opened for each message.
void messageHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QFile file(logFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(message.toUtf8());
    file.write("\n");
}

bool hasArgument(int argc, char** argv, const char* argument)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

// Each run starts with an empty log; without a log directory messages stay on the console.
void startLogFile(const QString& logDirectory)
{
    if (!QDir().mkpath(logDirectory)) {
        qCritical("main::failed to create logs path");
        return;
    }
    logFilePath = QDir(logDirectory).filePath(QLatin1String(LOG_FILE_NAME));
    QFile::remove(logFilePath);
    qInstallMessageHandler(messageHandler);
}

void keepSplashUp()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    while (stopwatch.elapsed() <= SPLASH_WAIT_MS)
        QCoreApplication::processEvents();
}

// The event loop is entered only to let the services run their quit steps.
int quitWithoutMainWindow(QApplication& app)
{
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}

} // namespace

QString defaultLogDirectory()
{
    return QDir::homePath() + QStringLiteral("/MyDocs/.melodara-community/logs/");
}

int runApplication(int& argc, char** argv, const QString& logDirectory)
{
    if (!hasArgument(argc, argv, LOG_TO_CONSOLE))
        startLogFile(logDirectory);

    QApplication app(argc, argv);
    COssoContext::getInstance();
    CNetConnectionManager::getInstance();
    CFingerScrollDesktop::install();
    initAppResources();

    CSplashWindow splash;
    splash.showFullScreen();
    QCoreApplication::processEvents();

    CMainWindow mainWindow;
    keepSplashUp();
    if (!splash.isVisible())
        return quitWithoutMainWindow(app);

    mainWindow.showFullScreen();
    splash.setVisible(false);
    return app.exec();
}

} // namespace Orvik

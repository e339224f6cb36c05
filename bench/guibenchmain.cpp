/*
 * Runs a widget benchmark in a Qt application with a throwaway home, off-screen painting by
 * default and the program's resources, starting it from the event loop and turning its result into
 * the exit code; also a message handler that drops everything, and a median.
 */
#include "bench/guibenchmain.h"

#include "app/appresources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace Orvik::Bench {

namespace {

QtMessageHandler g_messageHandler = nullptr;

// The off-screen platform notes that it cannot pass size hints each time a window is shown.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_messageHandler(type, context, message);
}

} // namespace

int runGuiBenchmark(int argc, char** argv, const std::function<bool(const QStringList&)>& run)
{
    QTemporaryDir home;
    // Anything written under HOME lands in the temporary directory, which is removed when it goes
    // out of scope on return.
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_messageHandler = qInstallMessageHandler(dropPlatformNotes);
    QApplication app(argc, argv);
    initAppResources();
    QTimer::singleShot(0, &app, [&app, &run] {
        app.exit(run(app.arguments().mid(1)) ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    return app.exec();
}

void silence(QtMsgType, const QMessageLogContext&, const QString&)
{
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For {7, 1, 5, 3}, sorting gives index 2, so the result is 5.
    return values[values.size() / 2];
}

} // namespace Orvik::Bench

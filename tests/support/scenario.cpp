/*
 * Lets a test run a named function of its own executable in a child process. Each
 * MELODARA_SCENARIO registers its function through a static ScenarioRegistration. The child,
 * started by runScenario with "--scenario NAME", finds it through findScenario and reports back
 * through say. runScenario then collects the exit code and both outputs.
 */
#include "tests/support/scenario.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <map>
#include <string>

namespace Orvik::Test {

namespace {

std::map<std::string, ScenarioFunction>& registry()
{
    // A function-local static, so static registrations in other files find it built whatever order
    // they run in.
    static std::map<std::string, ScenarioFunction> scenarios;
    return scenarios;
}

} // namespace

ScenarioRegistration::ScenarioRegistration(const char* name, ScenarioFunction function)
{
    // A second registration under the same name replaces the first.
    registry()[name] = function;
}

ScenarioFunction findScenario(const QByteArray& name)
{
    const auto found = registry().find(name.toStdString());
    return found == registry().end() ? nullptr : found->second;
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void say(const QByteArray& line)
{
    say(line.constData());
}

void say(const QString& line)
{
    say(line.toUtf8());
}

QStringList ScenarioResult::lines() const
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

ScenarioResult runScenario(const QString& name, const QStringList& args,
                           const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--scenario"), name} + args);
    ScenarioResult result;
    // A child that never starts leaves the defaults: not finished, exit code -1, no output.
    if (!process.waitForStarted())
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    // A child that outlives the timeout is killed and reaped, and its crash exit status keeps
    // exitCode at -1.
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

} // namespace Orvik::Test

#ifndef ORVIK_TEST_SCENARIO_H
#define ORVIK_TEST_SCENARIO_H

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Orvik::Test {

// A scenario is a function of the test executable run in a child process of its own: every
// scenario that touches application-wide services needs a fresh process.
using ScenarioFunction = int (*)(int argc, char** argv);

class ScenarioRegistration
{
public:
    ScenarioRegistration(const char* name, ScenarioFunction function);
};

ScenarioFunction findScenario(const QByteArray& name);

// A scenario reports to its test one line at a time on standard output, flushed at once so that
// nothing is lost when the process ends abruptly. Texts are written as UTF-8.
void say(const char* line);
void say(const QByteArray& line);
void say(const QString& line);

struct ScenarioResult
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;  // standard output
    QByteArray errors;  // standard error

    // The lines of the standard output, as said, without the empty ones.
    QStringList lines() const;
};

// Starts this executable as "--scenario NAME ARGS..." with the given environment (by default
// the test's own) and waits for it.
ScenarioResult runScenario(const QString& name, const QStringList& args = {},
                           const QProcessEnvironment& environment =
                               QProcessEnvironment::systemEnvironment(),
                           int timeoutMs = 60000);

} // namespace Orvik::Test

#define MELODARA_SCENARIO(name)                                                              \
    static int scenario_##name(int argc, char** argv);                                       \
    static const Orvik::Test::ScenarioRegistration scenarioRegistration_##name(#name,        \
                                                                               scenario_##name); \
    static int scenario_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)

#endif

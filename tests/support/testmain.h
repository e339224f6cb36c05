#ifndef ORVIK_TEST_TESTMAIN_H
#define ORVIK_TEST_TESTMAIN_H

#include <QApplication>
#include <QTest>

#include <memory>

namespace Orvik::Test {

// Runs a scenario when the process was started as one ("--scenario NAME ..."), else the test
// object's test functions under a QApplication whose lists and scroll areas scroll by finger, as
// the program's do. Every run gets a fresh temporary HOME.
int runScenarioIfAsked(int argc, char** argv, bool* handled);
void prepareTestProcess();
void prepareTestApplication();

template <class TestClass>
int runTestMain(int argc, char** argv)
{
    bool handled = false;
    const int scenarioResult = runScenarioIfAsked(argc, argv, &handled);
    if (handled)
        return scenarioResult;
    prepareTestProcess();
    QApplication app(argc, argv);
    prepareTestApplication();
    auto testObject = std::make_unique<TestClass>();
    return QTest::qExec(testObject.get(), argc, argv);
}

} // namespace Orvik::Test

#define MELODARA_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) { return Orvik::Test::runTestMain<TestClass>(argc, argv); }

#endif

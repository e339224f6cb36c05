#include "tests/support/testmain.h"

#include "app/appresources.h"
#include "platform/cfingerscrolldesktop.h"
#include "platform/cossotestdriver.h"
#include "tests/support/scenario.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace Orvik::Test {

namespace {

// The program keeps its files under the home folder; tests never touch the real one.
void useTemporaryHome()
{
    static QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
}

// Tests never open the desktop's browser: the addresses are recorded instead.
void replaceDesktopServices()
{
    COssoTestDriver::recordBrowserFallback();
}

} // namespace

void prepareTestProcess()
{
    useTemporaryHome();
    replaceDesktopServices();
    initAppResources();
}

void prepareTestApplication()
{
    CFingerScrollDesktop::install();
}

int runScenarioIfAsked(int argc, char** argv, bool* handled)
{
    *handled = argc >= 3 && std::strcmp(argv[1], "--scenario") == 0;
    if (!*handled)
        return 0;
    replaceDesktopServices();
    const ScenarioFunction scenario = findScenario(QByteArray(argv[2]));
    if (!scenario) {
        std::fprintf(stderr, "unknown scenario %s\n", argv[2]);
        return 127;
    }
    initAppResources();
    // The scenario sees its own name as the program name and its arguments after it.
    return scenario(argc - 2, argv + 2);
}

} // namespace Orvik::Test

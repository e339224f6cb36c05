/*
 * Parses melodara-server's command line into the public option fields. Every option except --help
 * takes the next argument as its value. Numbers are checked against fixed ranges, and the first
 * fault stops parsing with m_error set. A repeated option keeps its last value.
 */
#include "services/cserveroptions.h"

namespace Orvik {

namespace {

constexpr int MAX_PORT = 65535;
// 86400 seconds, one day.
constexpr int MAX_TITLE_SECONDS = 24 * 60 * 60;
constexpr int MAX_STALL_SECONDS = 60;
constexpr int MAX_SYNTHETIC_SONGS = 10000000;

} // namespace

const char* CServerOptions::usage()
{
    return "usage: melodara-server [--help] [--bind ADDRESS] [--port N] [--title-seconds N] "
           "[--stall-seconds N] [--synthetic SONGS]\n";
}

bool CServerOptions::parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        // --help only sets the flag and parsing goes on, so a later bad option still fails.
        if (option == QLatin1String("--help")) {
            help = true;
            continue;
        }
        // This check comes before the name is known, so an unknown option given last is reported
        // as needing a value.
        if (i + 1 >= argc) {
            m_error = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        // The next argument is consumed even when the option turns out to be unknown.
        const char* value = argv[++i];
        bool ok = true;
        // The bind address is taken as given, without a check.
        if (option == QLatin1String("--bind"))
            bind = QString::fromLocal8Bit(value);
        else if (option == QLatin1String("--port"))
            ok = readNumber(option, value, 0, MAX_PORT, &port);
        else if (option == QLatin1String("--title-seconds"))
            ok = readNumber(option, value, 1, MAX_TITLE_SECONDS, &titleSeconds);
        else if (option == QLatin1String("--stall-seconds"))
            ok = readNumber(option, value, 1, MAX_STALL_SECONDS, &stallSeconds);
        else if (option == QLatin1String("--synthetic"))
            ok = readNumber(option, value, 1, MAX_SYNTHETIC_SONGS, &syntheticSongs);
        else
            ok = unknown(option);
        if (!ok)
            return false;
    }
    return true;
}

bool CServerOptions::unknown(const QString& option)
{
    m_error = QStringLiteral("unknown option %1").arg(option);
    return false;
}

bool CServerOptions::readNumber(const QString& option, const char* value, int min, int max,
                                int* pNumber)
{
    bool ok = false;
    // toInt fails on text that is not a whole number or does not fit in an int; for example,
    // --port 70000 passes toInt but fails the range and gives "takes a number from 0 to 65535".
    const int number = QString::fromLocal8Bit(value).toInt(&ok);
    if (ok && number >= min && number <= max) {
        *pNumber = number;
        return true;
    }
    m_error = QStringLiteral("%1 takes a number from %2 to %3").arg(option).arg(min).arg(max);
    return false;
}

} // namespace Orvik

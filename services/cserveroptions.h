#ifndef ORVIK_CSERVEROPTIONS_H
#define ORVIK_CSERVEROPTIONS_H

#include <QString>

namespace Orvik {

// The command line of melodara-server.
class CServerOptions
{
public:
    static constexpr int DEFAULT_PORT = 8480;
    // The stations play whole songs unless --title-seconds cuts them.
    static constexpr int WHOLE_SONGS = 0;
    // How far, in seconds, a radio listener may fall behind its station's pace (its head start
    // aside) before it is cut: one that stops reading is cut that long after its receive buffer
    // has filled.
    static constexpr int DEFAULT_STALL_SECONDS = 10;

    // False with error() telling what is wrong.
    bool parse(int argc, char** argv);
    const QString& error() const { return m_error; }
    static const char* usage();

    QString bind = QStringLiteral("127.0.0.1");
    int port = DEFAULT_PORT;
    int titleSeconds = WHOLE_SONGS;
    int stallSeconds = DEFAULT_STALL_SECONDS;
    // Songs of a generated catalogue that replaces the written one; 0 for the written one.
    int syntheticSongs = 0;
    // Only the usage is asked for.
    bool help = false;

private:
    bool unknown(const QString& option);
    bool readNumber(const QString& option, const char* value, int min, int max, int* pNumber);

    QString m_error;
};

} // namespace Orvik

#endif

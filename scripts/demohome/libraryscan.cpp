// Scans a home's media into its media library with the program's own scanner, as "Refresh
// library" does there, so that the program lists the songs when it first starts on that home.
// Usage: libraryscan HOME
#include "app/appresources.h"
#include "library/cmediagrabber.h"
#include "library/cmediastorage.h"
#include "pages/clibrarymenupage.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace Orvik;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: libraryscan HOME\n");
        return 2;
    }
    // The folders follow HOME, as for the program that scripts/run starts on the demo home.
    qputenv("HOME", argv[1]);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variable);
    QCoreApplication application(argc, argv);
    // The empty library that a scan starts from is one of the program's resources.
    initAppResources();
    CMediaGrabber::getInstance()->grab(CLibraryMenuPage::scanRoots());
    QList<CArtist> artists;
    if (!CMediaStorage::getInstance()->retrieveArtists(artists, -1, 0) || artists.isEmpty()) {
        std::fprintf(stderr, "libraryscan: no artist was stored in %s\n",
                     qPrintable(CMediaStorage::databasePath()));
        return 1;
    }
    // Quitting closes the library as the program does.
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}

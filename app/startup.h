#ifndef ORVIK_STARTUP_H
#define ORVIK_STARTUP_H

#include <QString>

namespace Orvik {

// "~/MyDocs/.melodara-community/logs/", with the trailing slash.
QString defaultLogDirectory();

// The whole life of the program: the message log, the application object, the platform
// services, the splash for at least two seconds, then the main window until the user quits.
// Messages go to the file "log" in logDirectory unless an argument is "logtoconsole".
// Returns the process exit code.
int runApplication(int& argc, char** argv, const QString& logDirectory);

} // namespace Orvik

#endif

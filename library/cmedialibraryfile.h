#ifndef ORVIK_CMEDIALIBRARYFILE_H
#define ORVIK_CMEDIALIBRARYFILE_H

#include <QString>

struct sqlite3;

namespace Orvik {

// The file that holds the media library under the user's documents folder: made from the empty
// template compiled into the program, removed before every scan, and recognised as a library once
// SQLite has opened it. The messages name the storage's steps that run these.
class CMediaLibraryFile
{
public:
    static QString directory();
    static QString path();

    // Makes the folder and writes the template to the path, after removing a journal that an
    // earlier file left; false, after a logged message, when the file could not be made.
    static bool createFromTemplate();
    // Removes the file if there is one; false, after a logged message, when it stays.
    static bool remove();
    // Whether an open connection reads the library's schema; otherwise the reason is given.
    static bool holdsLibrarySchema(sqlite3* pConnection, QString* pDamage);
    // Logs why the file at the path is no library, as found when opening it.
    static void reportNotALibrary(const QString& reason);

private:
    static bool removeStaleJournal();
};

} // namespace Orvik

#endif

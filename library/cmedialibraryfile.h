#ifndef ORVIK_CMEDIALIBRARYFILE_H
#define ORVIK_CMEDIALIBRARYFILE_H

#include <QString>

struct sqlite3;

namespace Orvik {

// The file that holds the media library under the user's documents folder: made from the empty
// template compiled into the program, removed before every scan, and recognised as a library once
// SQLite has opened it. A step that fails says why in *pFault; the storage logs it under its own
// step's name.
class CMediaLibraryFile
{
public:
    static QString directory();
    static QString path();

    // Makes the folder and writes the template to the path, after removing a journal that an
    // earlier file left; false when the file could not be made. A template that does not unpack
    // fails without a fault: the program itself is broken then.
    static bool createFromTemplate(QString* pFault);
    // Removes the file if there is one; false when it stays.
    static bool remove(QString* pFault);
    // Whether an open connection reads the library's schema; otherwise the reason is given.
    static bool holdsLibrarySchema(sqlite3* pConnection, QString* pDamage);

private:
    static bool removeStaleJournal(QString* pFault);
};

} // namespace Orvik

#endif

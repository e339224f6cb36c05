#ifndef ORVIK_TEST_LIBRARYFILE_H
#define ORVIK_TEST_LIBRARYFILE_H

#include "library/cmediastorage.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Orvik::Test {

// Reads a library file through a connection of its own, which sees committed rows only.
class LibraryFileReader
{
public:
    explicit LibraryFileReader(const QString& path = CMediaStorage::databasePath());
    ~LibraryFileReader();
    LibraryFileReader(const LibraryFileReader&) = delete;
    LibraryFileReader& operator=(const LibraryFileReader&) = delete;

    bool isOpen() const { return m_open; }
    // The first column of every row of the statement's result, as text.
    QStringList column(const QString& sql) const;

private:
    bool m_open = false;
};

// Where the library keeps its file under a home folder.
QString libraryFileUnder(const QString& home);

// This process's environment with another home folder, for a scenario of its own.
QProcessEnvironment environmentWithHome(const QString& home);

} // namespace Orvik::Test

#endif

#ifndef ORVIK_CSQLITEROW_H
#define ORVIK_CSQLITEROW_H

#include <QString>

struct sqlite3_stmt;

namespace Orvik {

// The row a running statement stands on, read straight from SQLite's own buffers: a list of
// thousands of rows is read without a copy of its values in between. Valid while the row is.
class CSqliteRow
{
public:
    explicit CSqliteRow(sqlite3_stmt* pStatement)
        : m_pStatement(pStatement)
    {
    }

    bool isNull(int column) const;
    bool isInteger(int column) const;
    qint64 integer(int column) const;
    // A missing text reads as a null string, any other value as its text.
    QString text(int column) const;
    // The value's text as SQLite stores it, in UTF-8 (the library's text encoding); null when
    // missing. The bytes stay valid until the statement moves on.
    const char* utf8(int column, int* pSize) const;

private:
    sqlite3_stmt* m_pStatement;
};

} // namespace Orvik

#endif

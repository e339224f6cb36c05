#include "library/csqliterow.h"

#include <sqlite3.h>

namespace Orvik {

// SQLite tells a value's type only before it converts the value; each value is therefore asked
// for its type before its text.
bool CSqliteRow::isNull(int column) const
{
    return sqlite3_column_type(m_pStatement, column) == SQLITE_NULL;
}

bool CSqliteRow::isInteger(int column) const
{
    return sqlite3_column_type(m_pStatement, column) == SQLITE_INTEGER;
}

qint64 CSqliteRow::integer(int column) const
{
    return qint64(sqlite3_column_int64(m_pStatement, column));
}

QString CSqliteRow::text(int column) const
{
    int size = 0;
    const char* pText = utf8(column, &size);
    return pText ? QString::fromUtf8(pText, size) : QString();
}

const char* CSqliteRow::utf8(int column, int* pSize) const
{
    const auto* pText = reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, column));
    *pSize = pText ? sqlite3_column_bytes(m_pStatement, column) : 0;
    return pText;
}

} // namespace Orvik

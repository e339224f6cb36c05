/*
 * Wraps one prepared statement borrowed from its connection's cache. Bind calls chain by returning
 * *this, next() or run() steps the statement, and the column readers read the row that next()
 * reached. The destructor resets the statement instead of finalizing it, so the connection can
 * hand the same statement out again.
 */
#include "services/csqlstatement.h"

#include <sqlite3.h>

#include <utility>

namespace Orvik {

CSqlStatement::CSqlStatement(sqlite3_stmt* pStatement)
    : m_pStatement(pStatement)
{
}

// The moved-from object keeps null, so only one of the two resets the shared statement when they
// go.
CSqlStatement::CSqlStatement(CSqlStatement&& other) noexcept
    : m_pStatement(std::exchange(other.m_pStatement, nullptr))
{
}

CSqlStatement::~CSqlStatement()
{
    if (!m_pStatement)
        return;
    // Resetting lets the next use bind again, and clearing keeps this use's values out of a next
    // use that binds fewer parameters.
    sqlite3_reset(m_pStatement);
    sqlite3_clear_bindings(m_pStatement);
}

CSqlStatement& CSqlStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed on return; the explicit
    // size keeps embedded NUL characters.
    sqlite3_bind_text(m_pStatement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    return *this;
}

CSqlStatement& CSqlStatement::bind(int index, qint64 number)
{
    sqlite3_bind_int64(m_pStatement, index, number);
    return *this;
}

CSqlStatement& CSqlStatement::bind(int index, double number)
{
    sqlite3_bind_double(m_pStatement, index, number);
    return *this;
}

bool CSqlStatement::next()
{
    // A statement that failed to prepare is not stepped; SQLITE_DONE and every error code give
    // false alike.
    return m_pStatement && sqlite3_step(m_pStatement) == SQLITE_ROW;
}

bool CSqlStatement::run()
{
    // A step that yields a row also gives false, because only SQLITE_DONE counts as finished.
    return m_pStatement && sqlite3_step(m_pStatement) == SQLITE_DONE;
}

QString CSqlStatement::errorMessage() const
{
    if (!m_pStatement)
        return QStringLiteral("the statement did not prepare");
    return QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_pStatement)));
}

QString CSqlStatement::text(int column) const
{
    const auto* pText = reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, column));
    return QString::fromUtf8(pText, sqlite3_column_bytes(m_pStatement, column));
}

qint64 CSqlStatement::integer(int column) const
{
    return sqlite3_column_int64(m_pStatement, column);
}

double CSqlStatement::real(int column) const
{
    return sqlite3_column_double(m_pStatement, column);
}

bool CSqlStatement::isNull(int column) const
{
    return sqlite3_column_type(m_pStatement, column) == SQLITE_NULL;
}

} // namespace Orvik

/*
 * Wraps one prepared SQLite statement for repeated runs. The constructor prepares it and bind()
 * fills the placeholders. exec() and readRows() both step through rows via run(), which stops when
 * the callback answers false and always resets the statement afterwards. A failed prepare leaves
 * the statement null, so later calls do nothing and return false.
 */
#include "library/csqlitestatement.h"

#include "library/csqliterow.h"

#include <sqlite3.h>

namespace Orvik {

namespace {

// Integers come back as qint64 and NULL as an invalid QVariant; any other type, reals and blobs
// included, is read as text, so a stored 2.5 comes back as the string "2.5".
QVariant columnValue(sqlite3_stmt* pStatement, int column)
{
    switch (sqlite3_column_type(pStatement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(pStatement, column)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QString(static_cast<const QChar*>(sqlite3_column_text16(pStatement, column)),
                       sqlite3_column_bytes16(pStatement, column) / int(sizeof(QChar)));
    }
}

} // namespace

CSqliteStatement::CSqliteStatement(sqlite3* pDatabase, const QString& sql)
    : m_pDatabase(pDatabase)
{
    // The length is given in bytes: a query of 20 characters passes 40.
    if (sqlite3_prepare16_v2(pDatabase, sql.utf16(), sql.size() * int(sizeof(QChar)),
                             &m_pStatement, nullptr) != SQLITE_OK)
        keepError();
    m_boundTexts.resize(size_t(sqlite3_bind_parameter_count(m_pStatement)));
}

CSqliteStatement::~CSqliteStatement()
{
    sqlite3_finalize(m_pStatement);
}

void CSqliteStatement::bind(int position, const QVariant& value)
{
    if (!m_pStatement || !value.isValid() || position >= int(m_boundTexts.size()))
        return;
    const int index = position + 1;
    if (value.isNull()) {
        sqlite3_bind_null(m_pStatement, index);
    } else if (value.type() == QVariant::String) {
        QByteArray& text = m_boundTexts[size_t(position)];
        text = value.toString().toUtf8();
        // SQLITE_STATIC lets SQLite read the bytes without copying them; they stay alive in
        // m_boundTexts until this position is bound again.
        sqlite3_bind_text(m_pStatement, index, text.constData(), text.size(), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(m_pStatement, index, value.toLongLong());
    }
}

bool CSqliteStatement::exec()
{
    m_result = QVariant();
    return run([this](sqlite3_stmt* pStatement) {
        m_result = columnValue(pStatement, 0);
        return false;
    });
}

bool CSqliteStatement::readRows(const std::function<void(const CSqliteRow&)>& readRow)
{
    return run([&readRow](sqlite3_stmt* pStatement) {
        readRow(CSqliteRow(pStatement));
        return true;
    });
}

bool CSqliteStatement::run(const std::function<bool(sqlite3_stmt*)>& readRow)
{
    if (!m_pStatement)
        return false;
    int status = sqlite3_step(m_pStatement);
    while (status == SQLITE_ROW && readRow(m_pStatement))
        status = sqlite3_step(m_pStatement);
    // A row still pending here means the callback ended the run early, which counts as success.
    const bool ran = status == SQLITE_ROW || status == SQLITE_DONE;
    m_brokeUniqueness =
        !ran && sqlite3_extended_errcode(m_pDatabase) == SQLITE_CONSTRAINT_UNIQUE;
    if (!ran)
        keepError();
    sqlite3_reset(m_pStatement);
    return ran;
}

qint64 CSqliteStatement::lastInsertId() const
{
    return qint64(sqlite3_last_insert_rowid(m_pDatabase));
}

void CSqliteStatement::keepError()
{
    m_errorText = QString(static_cast<const QChar*>(sqlite3_errmsg16(m_pDatabase)));
}

} // namespace Orvik

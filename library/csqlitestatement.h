#ifndef ORVIK_CSQLITESTATEMENT_H
#define ORVIK_CSQLITESTATEMENT_H

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Orvik {

class CSqliteRow;

// One statement prepared once on an open SQLite connection and run many times, straight through
// SQLite's own interface: the library's writing path runs several for every file of a scan, and
// its lists read thousands of rows at once.
// Values are bound as QtSql's SQLite driver binds them (a null text as NULL), and every run
// leaves the statement reset, so a transaction can always be committed after it.
class CSqliteStatement
{
public:
    CSqliteStatement(sqlite3* pDatabase, const QString& sql);
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    bool isPrepared() const { return m_pStatement != nullptr; }
    // Binds a value to a placeholder counted from 0; an invalid value leaves it as it was.
    void bind(int position, const QVariant& value);
    // Runs the statement once; a row's first column is kept as the result (null without a row).
    bool exec();
    const QVariant& result() const { return m_result; }
    // Runs the statement to its end, handing every row to readRow.
    bool readRows(const std::function<void(const CSqliteRow&)>& readRow);
    // The row id that the connection's last insert gave.
    qint64 lastInsertId() const;
    // Whether the last run failed because its row would break a unique index.
    bool brokeUniqueness() const { return m_brokeUniqueness; }
    // Why the statement could not be prepared, or why its last run failed.
    const QString& errorText() const { return m_errorText; }

private:
    // Steps through the rows while readRow answers true, then resets the statement.
    bool run(const std::function<bool(sqlite3_stmt*)>& readRow);
    void keepError();

    sqlite3* m_pDatabase = nullptr;
    sqlite3_stmt* m_pStatement = nullptr;
    QVariant m_result;
    QString m_errorText;
    bool m_brokeUniqueness = false;
    // The bound texts as UTF-8, the library's text encoding, kept for SQLite until bound again.
    std::vector<QByteArray> m_boundTexts;
};

} // namespace Orvik

#endif

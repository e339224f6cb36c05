#ifndef ORVIK_CSQLSTATEMENT_H
#define ORVIK_CSQLSTATEMENT_H

#include <QString>

struct sqlite3_stmt;

namespace Orvik {

// One use of a prepared statement that its connection keeps: values are bound by position
// (from 1), rows read by column (from 0), and the statement is reset for the next use when this
// object goes. A statement that failed to prepare gives no rows.
class CSqlStatement
{
public:
    explicit CSqlStatement(sqlite3_stmt* pStatement);
    ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;
    CSqlStatement(CSqlStatement&& other) noexcept;
    CSqlStatement& operator=(CSqlStatement&&) = delete;

    CSqlStatement& bind(int index, const QString& text);
    CSqlStatement& bind(int index, qint64 number);
    CSqlStatement& bind(int index, double number);

    // Steps to the next row; false at the end or on an error.
    bool next();
    // Runs a statement without rows; false on an error (see errorMessage()).
    bool run();
    QString errorMessage() const;

    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* m_pStatement;
};

} // namespace Orvik

#endif

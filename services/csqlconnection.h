#ifndef ORVIK_CSQLCONNECTION_H
#define ORVIK_CSQLCONNECTION_H

#include "services/csqlstatement.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Orvik {

// One SQLite connection, used by one thread at a time. Statements are prepared once per
// connection and kept; values always reach them through bound parameters.
class CSqlConnection
{
public:
    enum Mode { READ_WRITE, READ_ONLY };

    CSqlConnection() = default;
    ~CSqlConnection();
    CSqlConnection(const CSqlConnection&) = delete;
    CSqlConnection& operator=(const CSqlConnection&) = delete;

    bool open(const QString& path, Mode mode);
    // Runs statements without parameters or rows (schema, transactions).
    bool exec(const char* sql);
    CSqlStatement prepare(const std::string& sql);
    QString errorMessage() const;

private:
    static QByteArray address(const QString& path, Mode mode);

    sqlite3* m_pDatabase = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

} // namespace Orvik

#endif

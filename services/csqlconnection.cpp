#include "services/csqlconnection.h"

#include <QUrl>

#include <sqlite3.h>

#include <cstdio>

namespace Orvik {

namespace {

// Reads go through a memory map of the database file instead of one system call per page.
constexpr const char* READ_PRAGMAS = "PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -16384;";

} // namespace

CSqlConnection::~CSqlConnection()
{
    for (const auto& entry : m_statements)
        sqlite3_finalize(entry.second);
    sqlite3_close(m_pDatabase);
}

bool CSqlConnection::open(const QString& path, Mode mode)
{
    const int flags = (mode == READ_ONLY ? SQLITE_OPEN_READONLY
                                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                      | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    return sqlite3_open_v2(address(path, mode).constData(), &m_pDatabase, flags, nullptr)
               == SQLITE_OK
           && exec(READ_PRAGMAS);
}

// Readers open the file once it is written for good: as immutable, each statement skips taking
// and dropping a file lock (system calls under a lock shared by every connection) and checking
// whether another connection changed the file.
QByteArray CSqlConnection::address(const QString& path, Mode mode)
{
    QUrl url = QUrl::fromLocalFile(path);
    if (mode == READ_ONLY)
        url.setQuery(QStringLiteral("immutable=1"));
    return url.toEncoded();
}

bool CSqlConnection::exec(const char* sql)
{
    return sqlite3_exec(m_pDatabase, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

CSqlStatement CSqlConnection::prepare(const std::string& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return CSqlStatement(found->second);
    sqlite3_stmt* pStatement = nullptr;
    if (sqlite3_prepare_v3(m_pDatabase, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &pStatement,
                           nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "melodara-server: %s in: %s\n", sqlite3_errmsg(m_pDatabase),
                     sql.c_str());
        return CSqlStatement(nullptr);
    }
    m_statements.emplace(sql, pStatement);
    return CSqlStatement(pStatement);
}

QString CSqlConnection::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_pDatabase));
}

} // namespace Orvik

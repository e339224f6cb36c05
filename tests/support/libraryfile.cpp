/*
 * Opens a library file through a SQLite connection registered under one fixed name, reads the
 * first column of query results as text, and builds the library's path and environment for a given
 * home folder. The constructor registers and opens the connection, column() looks it up again by
 * that name, and the destructor removes it, so every reader shares the one connection name.
 */
#include "tests/support/libraryfile.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Orvik::Test {

namespace {

const char CONNECTION_NAME[] = "test reader";

} // namespace

LibraryFileReader::LibraryFileReader(const QString& path)
{
    QSqlDatabase database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(CONNECTION_NAME));
    database.setDatabaseName(path);
    // m_open keeps whether open() succeeded; column() is still callable on a closed connection.
    m_open = database.open();
}

LibraryFileReader::~LibraryFileReader()
{
    QSqlDatabase::removeDatabase(QLatin1String(CONNECTION_NAME));
}

QStringList LibraryFileReader::column(const QString& sql) const
{
    QSqlQuery query(QSqlDatabase::database(QLatin1String(CONNECTION_NAME)));
    QStringList values;
    // A failing statement is not reported: next() then finds no row and the list comes back empty.
    query.exec(sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

QString libraryFileUnder(const QString& home)
{
    return home + QStringLiteral("/MyDocs/.melodara-community/db/medialibrary.sqlite");
}

QProcessEnvironment environmentWithHome(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

} // namespace Orvik::Test

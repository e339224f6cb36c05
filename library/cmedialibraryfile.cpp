#include "library/cmedialibraryfile.h"

#include "library/csqlitestatement.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QResource>

namespace Orvik {

namespace {

const char DATABASE_FILE_NAME[] = "medialibrary.sqlite";
const char TEMPLATE_RESOURCE[] = ":/res_library/db/medialibrary.sqlite";
// The template is an empty database of 13 pages of 1024 bytes; anything else that comes out of
// unpacking it (an empty array when the data cannot be unpacked) is not the template.
const int TEMPLATE_SIZE = 13312;
const char JOURNAL_SUFFIX[] = "-journal";
// Compiles only against the library's schema; reading it reads the file's header and schema.
const char LIBRARY_SCHEMA_PROBE[] =
    "select songs.id, songs.name, songs.uri, songs.artist_id, songs.album_id, artists.id, "
    "artists.name, albums.id, albums.name from songs, artists, albums limit 0";

QString fileError(const QFile& file)
{
    return QString::number(file.error()) + QLatin1Char(' ') + file.errorString();
}

} // namespace

QString CMediaLibraryFile::directory()
{
    return QDir::homePath() + QStringLiteral("/MyDocs/.melodara-community/db/");
}

QString CMediaLibraryFile::path()
{
    return directory() + QLatin1String(DATABASE_FILE_NAME);
}

bool CMediaLibraryFile::createFromTemplate(QString* pFault)
{
    const QResource resource{QLatin1String(TEMPLATE_RESOURCE), QLocale()};
    const bool valid = resource.isValid() && resource.size() > 0 && resource.data();
    Q_ASSERT(valid);
    if (!valid)
        return false;

    if (!QDir().mkpath(directory())) {
        *pFault = QStringLiteral("failed to create db path");
        return false;
    }

    const QByteArray bytes =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      int(resource.size()))
            : qUncompress(resource.data(), int(resource.size()));
    if (bytes.size() != TEMPLATE_SIZE || !removeStaleJournal(pFault))
        return false;

    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *pFault = QStringLiteral("failed to open file for writing: ") + fileError(file);
        return false;
    }
    if (file.write(bytes) < bytes.size()) {
        *pFault = QStringLiteral("failed to write to stream: ") + fileError(file);
        return false;
    }
    return true;
}

// A rollback journal left beside the file by a process that died inside a transaction belongs to
// the earlier file: SQLite would roll it into the fresh one and corrupt it.
bool CMediaLibraryFile::removeStaleJournal(QString* pFault)
{
    QDir folder(directory());
    const QString journalName = QLatin1String(DATABASE_FILE_NAME) + QLatin1String(JOURNAL_SUFFIX);
    if (!folder.exists(journalName) || folder.remove(journalName))
        return true;
    *pFault = QStringLiteral("failed to remove journal ") + journalName;
    return false;
}

bool CMediaLibraryFile::remove(QString* pFault)
{
    QDir folder(directory());
    const QString fileName = QLatin1String(DATABASE_FILE_NAME);
    if (!folder.exists(fileName) || folder.remove(fileName))
        return true;
    *pFault = QStringLiteral("failed to remove database ") + fileName;
    return false;
}

// SQLite opens any file and finds out what it holds only when it first reads it: a damaged file
// would otherwise fail every later query with errors that do not name the cause.
bool CMediaLibraryFile::holdsLibrarySchema(sqlite3* pConnection, QString* pDamage)
{
    const CSqliteStatement probe(pConnection, QLatin1String(LIBRARY_SCHEMA_PROBE));
    if (probe.isPrepared())
        return true;
    *pDamage = probe.errorText();
    return false;
}

} // namespace Orvik

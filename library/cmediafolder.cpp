#include "library/cmediafolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Orvik {

namespace {

// The endings of a media file's name, in any case.
const char* const MEDIA_SUFFIXES[] = {".mp3", ".wma"};

// The listing names the type of most entries; a link, or a file system that does not say, needs
// a look at what the entry leads to. A broken link is neither folder nor file.
unsigned char resolvedType(int folder, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat status;
    if (fstatat(folder, entry.d_name, &status, 0) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(status.st_mode))
        return DT_DIR;
    return S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
}

bool isMediaFileName(const char* name)
{
    const size_t length = std::strlen(name);
    for (const char* suffix : MEDIA_SUFFIXES) {
        const size_t suffixLength = std::strlen(suffix);
        if (length >= suffixLength && qstricmp(name + length - suffixLength, suffix) == 0)
            return true;
    }
    return false;
}

bool isReadable(int folder, const char* name)
{
    return faccessat(folder, name, R_OK, 0) == 0;
}

} // namespace

CMediaFolder::CMediaFolder(const QByteArray& path)
    : m_path(path)
{
    DIR* pListing = opendir(path.constData());
    if (!pListing)
        return;
    const int folder = dirfd(pListing);
    struct stat status;
    if (fstat(folder, &status) == 0) {
        m_listed = true;
        m_identity = {quint64(status.st_dev), quint64(status.st_ino)};
        while (const dirent* pEntry = readdir(pListing)) {
            // Hidden entries, and the entries for the folder itself and its parent.
            if (pEntry->d_name[0] != '.')
                addEntry(folder, pEntry->d_name, resolvedType(folder, *pEntry));
        }
    }
    closedir(pListing);
}

void CMediaFolder::addEntry(int folder, const char* name, unsigned char type)
{
    if (type == DT_DIR && isReadable(folder, name))
        m_subfolderPaths << childPath(name);
    else if (type == DT_REG && isMediaFileName(name) && isReadable(folder, name))
        m_fileNames << QByteArray(name);
}

QByteArray CMediaFolder::childPath(const QByteArray& name) const
{
    return m_path.endsWith('/') ? m_path + name : m_path + '/' + name;
}

} // namespace Orvik

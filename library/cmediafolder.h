#ifndef ORVIK_CMEDIAFOLDER_H
#define ORVIK_CMEDIAFOLDER_H

#include <QByteArray>
#include <QByteArrayList>
#include <QPair>

namespace Orvik {

// One folder as a library scan lists it: its readable sub-folders and its readable media files
// (names matching "*.mp3" or "*.wma" in any case), in the order the file system gives them.
// Hidden entries are left out; symbolic links count as what they lead to. Paths are kept as the
// file system spells them, so a name that is no valid text in its encoding is still found.
class CMediaFolder
{
public:
    // Lists the folder at once; a folder that cannot be read lists nothing.
    explicit CMediaFolder(const QByteArray& path);

    bool isListed() const { return m_listed; }
    // The device and node of the folder: the same for every path that leads to it.
    QPair<quint64, quint64> identity() const { return m_identity; }
    const QByteArrayList& subfolderPaths() const { return m_subfolderPaths; }
    const QByteArrayList& fileNames() const { return m_fileNames; }
    QByteArray childPath(const QByteArray& name) const;

private:
    void addEntry(int folder, const char* name, unsigned char type);

    QByteArray m_path;
    bool m_listed = false;
    QPair<quint64, quint64> m_identity;
    QByteArrayList m_subfolderPaths;
    QByteArrayList m_fileNames;
};

} // namespace Orvik

#endif

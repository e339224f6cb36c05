#ifndef ORVIK_CMEDIAGRABBER_H
#define ORVIK_CMEDIAGRABBER_H

#include "core/csingleton.h"
#include "library/cmediafolder.h"

#include <QByteArray>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace Orvik {

// Rebuilds the media library from the media files under a list of root folders: empties the
// database, counts the files, then stores one song per file with its tags. The scan runs on the
// caller's thread and keeps the interface alive by processing pending events after every folder
// and file; stop(), or a request to quit the application, ends it early and keeps the songs
// stored so far. Each folder is walked once per scan, however many roots or links lead to it:
// the counting pass lists the folders, and the storing pass takes the files from those lists.
class CMediaGrabber : public CSingleton<CMediaGrabber>
{
    Q_OBJECT
    friend class CSingleton<CMediaGrabber>;

public:
    // Returns when the scan has ended; a call while a scan runs returns at once.
    void grab(const QStringList& roots);
    void stop();

signals:
    void onGrabStarted();
    void onGrabStatus(int processed, int total);
    void onGrabComplete();

protected:
    void destroySingleton() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    CMediaGrabber();

    void runPasses(const QStringList& roots);
    bool countRoots(const QStringList& roots);
    void scanRoots(const QStringList& roots);
    void countFiles(const QByteArray& path);
    void scanDirectory(const CMediaFolder& folder);
    void processFile(const QByteArray& path);

    bool m_grabbing = false;
    bool m_cancel = false;
    int m_processed = 0;
    int m_total = 0;
    // The folders entered by the counting pass, by identity, and in the order of storing (each
    // after its sub-folders); the folders of root i end before m_rootEnds[i].
    QSet<QPair<quint64, quint64>> m_visited;
    std::vector<CMediaFolder> m_folders;
    std::vector<size_t> m_rootEnds;
};

} // namespace Orvik

#endif

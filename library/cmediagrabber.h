#ifndef ORVIK_CMEDIAGRABBER_H
#define ORVIK_CMEDIAGRABBER_H

#include "core/csingleton.h"

#include <QFileInfoList>
#include <QSet>
#include <QString>
#include <QStringList>

class QDir;
class QFile;

namespace Orvik {

// Rebuilds the media library from the media files under a list of root folders: empties the
// database, counts the files, then stores one song per file with its tags. The scan runs on the
// caller's thread and keeps the interface alive by processing pending events after every folder
// and file; stop(), or a request to quit the application, ends it early and keeps the songs
// stored so far. Each folder is walked once per pass, however many roots or links lead to it.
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
    bool walkRoots(const QStringList& roots, void (CMediaGrabber::*visit)(const QDir&));
    bool enterDirectory(const QDir& dir);
    void walkSubdirectories(const QFileInfoList& entries,
                            void (CMediaGrabber::*visit)(const QDir&));
    void countFiles(const QDir& dir);
    void scanDirectory(const QDir& dir);
    void processFile(QFile& file);

    bool m_grabbing = false;
    bool m_cancel = false;
    int m_processed = 0;
    int m_total = 0;
    // Canonical paths of the folders entered in the current pass.
    QSet<QString> m_visited;
};

} // namespace Orvik

#endif

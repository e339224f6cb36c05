#include "library/cmediagrabber.h"

#include "library/cmediametadata.h"
#include "library/cmediastorage.h"
#include "library/csongaddress.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>

namespace Orvik {

CMediaGrabber::CMediaGrabber() = default;

void CMediaGrabber::grab(const QStringList& roots)
{
    if (m_grabbing)
        return;
    m_grabbing = true;
    m_cancel = false;
    m_processed = 0;
    m_total = 0;
    QCoreApplication::instance()->installEventFilter(this);
    emit onGrabStarted();
    if (CMediaStorage::getInstance()->removeAllRecords())
        runPasses(roots);
    QCoreApplication::instance()->removeEventFilter(this);
    m_visited.clear();
    m_folders.clear();
    m_rootEnds.clear();
    m_grabbing = false;
    emit onGrabComplete();
}

void CMediaGrabber::stop()
{
    m_cancel = true;
}

void CMediaGrabber::destroySingleton()
{
    stop();
}

// The application's quit steps run only after the scan has returned to the event loop, so a
// request to quit that arrives while the scan processes events must end the scan itself.
bool CMediaGrabber::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Quit)
        stop();
    return CSingleton<CMediaGrabber>::eventFilter(pWatched, pEvent);
}

// A scan stopped while counting leaves the emptied library; one stopped while storing keeps
// (commits) the songs stored so far.
void CMediaGrabber::runPasses(const QStringList& roots)
{
    if (!countRoots(roots))
        return;
    qDebug().noquote().nospace() << "CMediaGrabber::grab: files found: " << m_total;
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    pStorage->transaction();
    scanRoots(roots);
    pStorage->commit();
}

bool CMediaGrabber::countRoots(const QStringList& roots)
{
    for (const QString& root : roots) {
        if (m_cancel)
            return false;
        countFiles(QFile::encodeName(QDir(root).absolutePath()));
        m_rootEnds.push_back(m_folders.size());
    }
    return true;
}

void CMediaGrabber::scanRoots(const QStringList& roots)
{
    size_t next = 0;
    for (int root = 0; root < roots.size(); ++root) {
        if (m_cancel)
            return;
        qDebug().noquote().nospace() << "CMediaGrabber::grab: " << roots.at(root);
        for (; next < m_rootEnds[size_t(root)]; ++next) {
            if (m_cancel)
                return;
            scanDirectory(m_folders[next]);
            QCoreApplication::processEvents();
        }
    }
}

// A folder reached again, through a link cycle or under a second root, is not walked again.
void CMediaGrabber::countFiles(const QByteArray& path)
{
    CMediaFolder folder(path);
    if (!folder.isListed() || m_visited.contains(folder.identity()))
        return;
    m_visited.insert(folder.identity());
    for (const QByteArray& subfolderPath : folder.subfolderPaths()) {
        if (m_cancel)
            return;
        countFiles(subfolderPath);
        QCoreApplication::processEvents();
    }
    m_total += folder.fileNames().size();
    m_folders.push_back(std::move(folder));
}

void CMediaGrabber::scanDirectory(const CMediaFolder& folder)
{
    for (const QByteArray& name : folder.fileNames()) {
        if (m_cancel)
            return;
        processFile(folder.childPath(name));
        ++m_processed;
        emit onGrabStatus(m_processed, m_total);
        QCoreApplication::processEvents();
    }
}

// A file that has gone since it was counted is passed over.
void CMediaGrabber::processFile(const QByteArray& path)
{
    CMediaMetaData metadata;
    if (!metadata.load(path))
        return;
    metadata.normalizeAll();
    CMediaStorage::getInstance()->addSong(metadata.artist(), metadata.album(), metadata.title(),
                                          CSongAddress::fromPath(path));
}

} // namespace Orvik

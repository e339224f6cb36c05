#include "library/cmediagrabber.h"

#include "library/cmediametadata.h"
#include "library/cmediastorage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Orvik {

namespace {

const char NAME_FILTERS[] = "*.mp3;*.wma";
// Readable sub-folders of every kind (the name filters do not apply to them) and readable files
// whose names match the filters in any case, in the order the file system gives them.
const QDir::Filters ENTRY_FILTER =
    QDir::AllDirs | QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;

// One listing serves a folder's walk: its sub-folders first, then its media files.
QFileInfoList listEntries(const QDir& dir)
{
    static const QStringList nameFilters =
        QString::fromLatin1(NAME_FILTERS).split(QLatin1Char(';'), Qt::KeepEmptyParts);
    return dir.entryInfoList(nameFilters, ENTRY_FILTER, QDir::NoSort);
}

} // namespace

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
    if (!walkRoots(roots, &CMediaGrabber::countFiles))
        return;
    qDebug().noquote().nospace() << "CMediaGrabber::grab: files found: " << m_total;
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    pStorage->transaction();
    walkRoots(roots, &CMediaGrabber::scanDirectory);
    pStorage->commit();
}

bool CMediaGrabber::walkRoots(const QStringList& roots, void (CMediaGrabber::*visit)(const QDir&))
{
    m_visited.clear();
    for (const QString& root : roots) {
        if (m_cancel)
            return false;
        if (visit == &CMediaGrabber::scanDirectory)
            qDebug().noquote().nospace() << "CMediaGrabber::grab: " << root;
        (this->*visit)(QDir(root));
    }
    return true;
}

// A folder reached again, through a link cycle or under a second root, is not walked again.
bool CMediaGrabber::enterDirectory(const QDir& dir)
{
    const QString canonicalPath = dir.canonicalPath();
    if (canonicalPath.isEmpty() || m_visited.contains(canonicalPath))
        return false;
    m_visited.insert(canonicalPath);
    return true;
}

void CMediaGrabber::walkSubdirectories(const QFileInfoList& entries,
                                       void (CMediaGrabber::*visit)(const QDir&))
{
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir())
            continue;
        if (m_cancel)
            return;
        (this->*visit)(QDir(entry.absoluteFilePath()));
        QCoreApplication::processEvents();
    }
}

void CMediaGrabber::countFiles(const QDir& dir)
{
    if (!enterDirectory(dir))
        return;
    const QFileInfoList entries = listEntries(dir);
    walkSubdirectories(entries, &CMediaGrabber::countFiles);
    if (!m_cancel) {
        m_total += int(std::count_if(entries.begin(), entries.end(),
                                     [](const QFileInfo& entry) { return !entry.isDir(); }));
    }
}

void CMediaGrabber::scanDirectory(const QDir& dir)
{
    if (!enterDirectory(dir))
        return;
    const QFileInfoList entries = listEntries(dir);
    walkSubdirectories(entries, &CMediaGrabber::scanDirectory);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue;
        if (m_cancel)
            return;
        QFile file(entry.absoluteFilePath());
        processFile(file);
        ++m_processed;
        emit onGrabStatus(m_processed, m_total);
        QCoreApplication::processEvents();
    }
}

void CMediaGrabber::processFile(QFile& file)
{
    if (!file.exists())
        return;
    CMediaMetaData metadata(file);
    metadata.normalizeAll();
    CMediaStorage::getInstance()->addSong(metadata.artist(), metadata.album(), metadata.title(),
                                          QStringLiteral("file://") + file.fileName());
}

} // namespace Orvik

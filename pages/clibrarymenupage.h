#ifndef ORVIK_CLIBRARYMENUPAGE_H
#define ORVIK_CLIBRARYMENUPAGE_H

#include "pages/cpage.h"

#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace Orvik {

class CMDProgressBar;
class CMDPushButton;

// The first page of the Library tab: the entries to browse the library by artist, album or song,
// and below them the button that rebuilds the library from the storage. While the scan runs the
// button gives way to the scan's progress bar and a Stop button.
class CLibraryMenuPage : public CPage
{
    Q_OBJECT

public:
    // The rows of the browse list.
    enum Entry {
        ENTRY_ARTISTS = 0,
        ENTRY_ALBUMS = 1,
        ENTRY_SONGS = 2,
    };

    explicit CLibraryMenuPage(QWidget* parent = nullptr);

    // What "Refresh library" scans: the music, movies and home folders, then the mount points of
    // the two memory cards.
    static QStringList scanRoots();

    QString title() const override;

private slots:
    void itemClicked(QListWidgetItem* pItem);
    void onGrabStarted();
    void onGrabStatus(int done, int total);
    void onGrabComplete();
    void onRefreshClick();
    void onStopClick();

private:
    bool createList();
    bool createButtonBar();
    CPage* createEntryPage(int row);
    void showScanControls(bool scanning);

    QListWidget* m_pList = nullptr;
    CMDProgressBar* m_pProgress = nullptr;
    CMDPushButton* m_pRefresh = nullptr;
    CMDPushButton* m_pStop = nullptr;
};

} // namespace Orvik

#endif

/*
 * Shows a two-row menu whose taps open the lyrics search or the music maps page, handed on through
 * showPage.
 */
#include "pages/ccommunitymenupage.h"

#include "core/checkptr.h"
#include "pages/clyricssearchpage.h"
#include "pages/cmapselectpage.h"
#include "pages/cmenulistwidget.h"

#include <QVBoxLayout>

namespace Orvik {

CCommunityMenuPage::CCommunityMenuPage(QWidget* parent)
    : CPage(parent)
{
    m_pList = new CMenuListWidget({tr("Song Lyrics Search"), tr("Music Maps")}, this);
    MD_CHECK_PTR(m_pList);
    // Without the list the page stays empty and no tap reaches itemClicked.
    if (!m_pList)
        return;
    connect(m_pList, &QListWidget::itemClicked, this, &CCommunityMenuPage::itemClicked);
    pageLayout()->addWidget(m_pList);
}

QString CCommunityMenuPage::title() const
{
    return tr("Community");
}

void CCommunityMenuPage::itemClicked(QListWidgetItem* pItem)
{
    if (!m_pList)
        return;
    CPage* pPage = nullptr;
    // The Row order must match the list's labels. An item not in the list gives row -1, and
    // nothing opens.
    switch (m_pList->row(pItem)) {
    case ROW_LYRICS_SEARCH:
        pPage = new CLyricsSearchPage(this);
        break;
    case ROW_MUSIC_MAPS:
        pPage = new CMapSelectPage(this);
        break;
    default:
        return;
    }
    MD_CHECK_PTR(pPage);
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik

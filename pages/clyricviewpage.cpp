/*
 * Builds a page holding a CLyricViewTextEdit. load passes the song straight to that edit, which
 * fetches and shows the lyric. With no page layout, or no edit created, load does nothing.
 */
#include "pages/clyricviewpage.h"

#include "core/checkptr.h"
#include "pages/clyricviewtextedit.h"

#include <QVBoxLayout>

namespace Orvik {

CLyricViewPage::CLyricViewPage(QWidget* parent)
    : CPage(parent)
{
    if (!pageLayout())
        return;
    m_pTextEdit = new CLyricViewTextEdit(this);
    MD_CHECK_PTR(m_pTextEdit);
    if (m_pTextEdit)
        pageLayout()->addWidget(m_pTextEdit);
}

QString CLyricViewPage::title() const
{
    return tr("Lyric view");
}

void CLyricViewPage::load(const QString& artist, const QString& title, const QString& album,
                          const QString& lang)
{
    if (m_pTextEdit)
        m_pTextEdit->load(artist, title, album, lang);
}

} // namespace Orvik

/*
 * Keeps the title it is given and returns it unchanged.
 */
#include "pages/cplaceholderpage.h"

namespace Orvik {

CPlaceholderPage::CPlaceholderPage(const QString& title, QWidget* parent)
    : CPage(parent)
    , m_title(title)
{
}

QString CPlaceholderPage::title() const
{
    return m_title;
}

} // namespace Orvik

#ifndef ORVIK_MENULIST_H
#define ORVIK_MENULIST_H

#include <QStringList>

class QBoxLayout;
class QListWidget;
class QWidget;

namespace Orvik {

// The list of a menu page: a frameless list over the page's background whose rows are painted
// by the plain row painter, one row for each text, added to the page's layout. Null when the
// page has no layout or the list could not be made.
QListWidget* createMenuList(QWidget* pPage, QBoxLayout* pLayout, const QStringList& rows);

} // namespace Orvik

#endif

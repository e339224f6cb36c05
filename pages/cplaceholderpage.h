#ifndef ORVIK_CPLACEHOLDERPAGE_H
#define ORVIK_CPLACEHOLDERPAGE_H

#include "pages/cpage.h"

namespace Orvik {

// The first page of a tab whose own screens are not built yet: an empty page with a title.
class CPlaceholderPage : public CPage
{
    Q_OBJECT

public:
    CPlaceholderPage(const QString& title, QWidget* parent = nullptr);

    QString title() const override;

private:
    QString m_title;
};

} // namespace Orvik

#endif

#ifndef ORVIK_CVIDEOTAB_H
#define ORVIK_CVIDEOTAB_H

#include "app/ctab.h"

#include <QUrl>
#include <QVariant>

namespace Orvik {

// The video tab. A video search asked for on the URL bus brings it back to its first page.
class CVideoTab : public CTab
{
    Q_OBJECT

public:
    explicit CVideoTab(QWidget* parent);

private slots:
    void handleUrl(const QUrl& url, const QVariant& data);

private:
    void backToFirstPage();
};

} // namespace Orvik

#endif

#ifndef ORVIK_CVIDEOTAB_H
#define ORVIK_CVIDEOTAB_H

#include "app/ctab.h"

#include <QUrl>
#include <QVariant>

namespace Orvik {

// The video tab: the video search form, and the results of each search above it. A video search
// asked for on the URL bus drops the pages above the form and opens that search's results.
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

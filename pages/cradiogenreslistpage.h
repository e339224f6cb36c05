#ifndef ORVIK_CRADIOGENRESLISTPAGE_H
#define ORVIK_CRADIOGENRESLISTPAGE_H

#include "pages/cpage.h"

class QModelIndex;

namespace Orvik {

class CRadioGenresListView;

// A list of radio genres; a tapped genre opens its stations.
class CRadioGenresListPage : public CPage
{
    Q_OBJECT

public:
    explicit CRadioGenresListPage(QWidget* parent = nullptr);

    QString title() const override;
    QPixmap titleIcon() const override;

    void fetchAllGenres();
    void fetchTopGenres();

private slots:
    void itemClicked(const QModelIndex& index);

private:
    CRadioGenresListView* m_pView = nullptr;
};

} // namespace Orvik

#endif

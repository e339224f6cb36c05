#ifndef ORVIK_CRADIOMENUPAGE_H
#define ORVIK_CRADIOMENUPAGE_H

#include "pages/cpage.h"

class QListWidget;
class QListWidgetItem;

namespace Orvik {

// The first page of the radio tab: the radio directories on offer.
class CRadioMenuPage : public CPage
{
    Q_OBJECT

public:
    explicit CRadioMenuPage(QWidget* parent = nullptr);

    QString title() const override;

private slots:
    void itemClicked(QListWidgetItem* pItem);

private:
    enum Row
    {
        ROW_SHOUTCAST
    };

    QListWidget* m_pList = nullptr;
};

} // namespace Orvik

#endif

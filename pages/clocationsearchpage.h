#ifndef ORVIK_CLOCATIONSEARCHPAGE_H
#define ORVIK_CLOCATIONSEARCHPAGE_H

#include "location/clocation.h"
#include "location/clocationprovider.h"
#include "pages/ctextpopuppage.h"

#include <QTimer>

#include <optional>

namespace Orvik {

// "Playing Near You": a popup that waits for the device's position and then opens the map
// there, or tells that no position was found. It stays up at least 3 s; a tap cancels it.
class CLocationSearchPage : public CTextPopupPage
{
    Q_OBJECT

public:
    explicit CLocationSearchPage(QWidget* parent);

    // For tests: the shortest time the popup stays up.
    QTimer& minimumDisplayTimer() { return m_timer; }

private slots:
    void onLocation(const CLocation& location);
    void onTimeout();

private:
    void finish();

    CLocationProvider m_provider;
    std::optional<CLocation> m_location;
    QTimer m_timer;
    bool m_finished = false;  // the next page is shown and this one deleted later
};

} // namespace Orvik

#endif

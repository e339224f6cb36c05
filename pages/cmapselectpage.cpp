/*
 * Builds the list of map destinations and turns a click on a row into a page to show. The first
 * row is the user's own position, then one row per entry of CITIES, then a last row to find a
 * place by name. The row constants are derived from the table, so adding a city moves the last row
 * on its own.
 */
#include "pages/cmapselectpage.h"

#include "core/checkptr.h"
#include "pages/clocationsearchpage.h"
#include "pages/clocationssearchpage.h"
#include "pages/cmappage.h"
#include "pages/cmenulistwidget.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <iterator>

namespace Orvik {

namespace {

// One city row: a title marked for translation and the map centre that the row opens.
struct City
{
    const char* title;
    double latitude;
    double longitude;
};

// Must equal the context given to QT_TRANSLATE_NOOP in CITIES, or translate finds no text for the
// marked titles.
const char CITY_CONTEXT[] = "QObject";

const City CITIES[] = {
    {QT_TRANSLATE_NOOP("QObject", "Playing In USA/Los Angeles"), 34.020795, -118.232117},
    {QT_TRANSLATE_NOOP("QObject", "Playing In Taiwan/Taipei City"), 25.091075, 121.559834},
    {QT_TRANSLATE_NOOP("QObject", "Playing In USA/New York City"), 40.71648, -73.97568},
    {QT_TRANSLATE_NOOP("QObject", "Playing In France/Paris"), 48.85169, 2.34872},
    {QT_TRANSLATE_NOOP("QObject", "Playing In Russia/Moscow"), 55.72982, 37.62315},
    {QT_TRANSLATE_NOOP("QObject", "Playing In China/Beijing"), 39.888665, 116.356201},
    {QT_TRANSLATE_NOOP("QObject", "Playing In Mexico/Mexico City"), 19.4342, -99.1386},
};

const int CITY_COUNT = int(std::size(CITIES));
const int NEAR_YOU_ROW = 0;
const int FIRST_CITY_ROW = 1;
// With the seven cities shown, the rows are 0 for near you, 1 to 7 for the cities and 8 for
// finding a location.
const int FIND_LOCATION_ROW = FIRST_CITY_ROW + CITY_COUNT;

QStringList cityTitles()
{
    QStringList titles;
    for (const City& city : CITIES)
        titles << QCoreApplication::translate(CITY_CONTEXT, city.title);
    return titles;
}

} // namespace

CMapSelectPage::CMapSelectPage(QWidget* parent)
    : CPage(parent)
{
    // The order here must match the row constants, since itemClicked maps a row number back to its
    // meaning.
    const QStringList rows =
        QStringList(tr("Playing Near You")) + cityTitles() + QStringList(tr("Find location..."));
    m_pList = new CMenuListWidget(rows, this);
    MD_CHECK_PTR(m_pList);
    // After a failed allocation the page stays empty, and itemClicked returns at once.
    if (!m_pList)
        return;
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_pList, &QListWidget::itemClicked, this, &CMapSelectPage::itemClicked);
    pageLayout()->addWidget(m_pList);
}

QString CMapSelectPage::title() const
{
    return tr("Map select");
}

void CMapSelectPage::itemClicked(QListWidgetItem* pItem)
{
    if (!m_pList)
        return;
    const int row = m_pList->row(pItem);
    if (row == NEAR_YOU_ROW) {
        auto* pPage = new CLocationSearchPage(this);
        MD_CHECK_PTR(pPage);
        openPage(pPage);
    } else if (row == FIND_LOCATION_ROW) {
        auto* pPage = new CLocationsSearchPage(this);
        MD_CHECK_PTR(pPage);
        openPage(pPage);
    } else if (row >= FIRST_CITY_ROW && row < FIND_LOCATION_ROW) {
        // The row becomes a table index, for example row 3 gives CITIES[2], New York City.
        const City& city = CITIES[row - FIRST_CITY_ROW];
        // createAt can return null; openPage then shows nothing.
        openPage(CMapPage::createAt(city.latitude, city.longitude, this));
    } else {
        // No other row can come from the list built in the constructor.
        Q_ASSERT(false);
    }
}

void CMapSelectPage::openPage(CPage* pPage)
{
    if (pPage)
        emit showPage(pPage);
}

} // namespace Orvik

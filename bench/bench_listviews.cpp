// Opening and scrolling each kind of list of the program beside a bare QListView over the same
// texts, in one run: 40,000 rows (5,000 stations) through the list's own view and row painter,
// opened and then scrolled to its end a page at a time. The bare view paints each text on one
// line with Qt's own row painter, but its rows are as high as the list's (which take two or three
// lines) and are laid out as the list lays out its own, so that a page shows the same rows on
// both sides: the rows and the pages scrolled are printed for both. Prints, as medians of a few
// rounds: the time to the first painted page; the time until every row has its place, with the
// longest pass of the event loop meanwhile (the rows that do not fit the first pass are laid out
// in later ones); the mean and the longest scroll step; and the ratios to the bare view. Then the
// time the library pages take to open, reading the library of 40,000 songs included, and the time
// of that reading alone. Build with -DCMAKE_BUILD_TYPE=Release and run by hand. Exits 1 when the
// library cannot be written, a list has no rows or a view is not painted in time.
// Usage: bench_listviews [NAME...] runs only the lists and pages of these names (all by default).
#include "bench/guibenchmain.h"
#include "library/cmediastorage.h"
#include "modelview/cabstractlistmodel.h"
#include "modelview/clibraryalbumslistmodel.h"
#include "modelview/clibraryartistslistmodel.h"
#include "modelview/clibrarysongslistmodel.h"
#include "modelview/cmdlistitemdelegate.h"
#include "pages/clibraryalbumspage.h"
#include "pages/clibraryartistspage.h"
#include "pages/clibrarysongspage.h"
#include "pages/clyricssearchlistview.h"
#include "pages/cradiostationslistview.h"
#include "pages/cvideosearchlistview.h"
#include "protocol/clyricheader.h"
#include "protocol/cradiostationheader.h"
#include "protocol/cvideoheader.h"
#include "ui/cmdlistview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Orvik;

namespace {

const int ROWS = 40000;
const int STATIONS = 5000;
const int ROUNDS = 3;  // the median counts
const QSize VIEW_SIZE(800, 400);  // the list area of the full-screen window
const int PAINT_TIMEOUT_MS = 10000;
const int LAYOUT_TIMEOUT_MS = 60000;
// One title in this many is long enough to wrap on two lines.
const int LONG_TITLE_EVERY = 25;

// The lists and pages named on the command line; empty for all.
QStringList g_chosen;

bool isChosen(const char* name)
{
    return g_chosen.isEmpty() || g_chosen.contains(QLatin1String(name));
}

const char* const WORDS[] = {
    "slow",   "rain",   "river", "night",  "blue",   "green",  "evening", "morning", "light",
    "dance",  "heart",  "city",  "road",   "summer", "winter", "fire",    "silver",  "golden",
    "dream",  "shadow", "ocean", "letter", "window", "garden", "stone",   "bridge",  "harbour",
    "little", "old",    "new",   "wild",   "quiet",  "song",   "waltz",   "home",    "north"};
const int WORD_COUNT = int(sizeof(WORDS) / sizeof(WORDS[0]));

// Lower-case names of a few words, as the library stores them; every LONG_TITLE_EVERY-th is long.
QString name(int number, int words)
{
    if (number % LONG_TITLE_EVERY == 0)
        words = 24;
    QStringList parts;
    for (int word = 0; word < words; ++word)
        parts << QLatin1String(WORDS[(number * 7 + word * 13 + number / WORD_COUNT) % WORD_COUNT]);
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(number);
}

QString songTitle(int number) { return name(number, 2 + number % 5); }
QString artistName(int number) { return name(number, 1 + number % 3); }
QString albumName(int number) { return name(number, 2 + number % 3); }

// Every song has an artist and an album of its own, so that each library list has ROWS rows.
bool storeLibrary()
{
    CMediaStorage* pStorage = CMediaStorage::getInstance();
    if (!pStorage->removeAllRecords() || !pStorage->transaction())
        return false;
    for (int song = 0; song < ROWS; ++song) {
        const QString uri = QStringLiteral("file:///music/%1.mp3").arg(song);
        if (!pStorage->addSong(artistName(song), albumName(song), songTitle(song), uri))
            return false;
    }
    return pStorage->commit();
}

// A list of items given at once, shown through the program's list-model framework.
template <class T>
class FilledModel : public CAbstractListModel<T>
{
public:
    FilledModel(const QList<T>& items, std::function<QString(const T&)> text)
        : CAbstractListModel<T>(true, nullptr)
        , m_text(std::move(text))
    {
        this->replaceRows(items);
    }

protected:
    QString rowText(const T& item) const override { return m_text(item); }

private:
    std::function<QString(const T&)> m_text;
};

std::unique_ptr<QAbstractItemModel> lyricsModel()
{
    QList<CLyricHeader> items;
    for (int row = 0; row < ROWS; ++row)
        items.append(CLyricHeader(songTitle(row), artistName(row), albumName(row)));
    return std::make_unique<FilledModel<CLyricHeader>>(items, [](const CLyricHeader& item) {
        return item.getArtist() + QStringLiteral(" - ") + item.getTitle();
    });
}

std::unique_ptr<QAbstractItemModel> videosModel()
{
    QList<CVideoHeader> items;
    for (int row = 0; row < ROWS; ++row)
        items.append(CVideoHeader(songTitle(row), row * 37, (row % 11) / 2.0,
                                  QStringLiteral("v%1").arg(row), QString(), artistName(row),
                                  songTitle(row)));
    return std::make_unique<FilledModel<CVideoHeader>>(
        items, [](const CVideoHeader& item) { return item.getTitle(); });
}

std::unique_ptr<QAbstractItemModel> stationsModel()
{
    QList<CRadioStationHeader> items;
    for (int row = 0; row < STATIONS; ++row)
        items.append(CRadioStationHeader(artistName(row) + QStringLiteral(" radio"), row,
                                         64 + row % 4 * 32, QStringLiteral("Jazz"), songTitle(row),
                                         row % 900));
    return std::make_unique<FilledModel<CRadioStationHeader>>(
        items, [](const CRadioStationHeader& item) { return item.getName(); });
}

template <class Model>
std::unique_ptr<QAbstractItemModel> libraryModel(void (Model::*load)())
{
    auto pModel = std::make_unique<Model>();
    (pModel.get()->*load)();
    return pModel;
}

QStringList displayTexts(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// Counts the paint events of a widget, so that a measurement can wait until one has run.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Runs the event loop until the widget has been painted again (the paint ends inside the pass
// that delivered it).
bool waitForPaint(const PaintCounter& counter)
{
    const int before = counter.count();
    QElapsedTimer clock;
    clock.start();
    while (counter.count() == before) {
        if (clock.elapsed() > PAINT_TIMEOUT_MS)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Timings
{
    bool complete = true;  // painted and laid out in time
    double openMs = 0;     // to the first painted page
    double laidOutMs = 0;  // until every row has its place, the event loop running meanwhile
    double longestPassMs = 0;  // the longest pass of the event loop while the rows were laid out
    double meanStepMs = 0;
    double longestStepMs = 0;
    // A step longer than most: the longest step can be one that the machine's other work held up.
    double step99Ms = 0;
    int steps = 0;
};

// Runs the event loop until the view has placed its last row (a view that lays its rows out in
// batches places some in each pass).
void waitForLayout(QListView& view, Timings* pTimings)
{
    const QModelIndex last = view.model()->index(view.model()->rowCount() - 1, 0);
    QElapsedTimer clock;
    clock.start();
    while (!view.visualRect(last).isValid()) {
        if (clock.elapsed() > LAYOUT_TIMEOUT_MS) {
            pTimings->complete = false;
            return;
        }
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents();
        pTimings->longestPassMs = std::max(pTimings->longestPassMs, msSince(pass));
    }
}

// Scrolls a page at a time to the end, each step timed until its page is painted.
void scrollToEnd(QAbstractItemView& view, const PaintCounter& counter, Timings* pTimings)
{
    QScrollBar* pBar = view.verticalScrollBar();
    std::vector<double> steps;
    while (pBar->value() < pBar->maximum()) {
        QElapsedTimer clock;
        clock.start();
        pBar->setValue(pBar->value() + pBar->pageStep());
        if (!waitForPaint(counter)) {
            pTimings->complete = false;
            return;
        }
        steps.push_back(msSince(clock));
    }
    if (steps.empty())
        return;
    std::sort(steps.begin(), steps.end());
    pTimings->steps = int(steps.size());
    pTimings->meanStepMs = std::accumulate(steps.begin(), steps.end(), 0.0) / steps.size();
    pTimings->longestStepMs = steps.back();
    pTimings->step99Ms = steps[steps.size() * 99 / 100];
}

// How a list lays its rows out, and the height of each row.
struct RowLayout
{
    bool uniformSizes = false;
    QListView::LayoutMode mode = QListView::SinglePass;
    int batchSize = 0;
    std::vector<int> heights;
};

RowLayout rowLayoutOf(const QListView& view)
{
    RowLayout layout{view.uniformItemSizes(), view.layoutMode(), view.batchSize(), {}};
    const QAbstractItemModel& model = *view.model();
    layout.heights.reserve(size_t(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row)
        layout.heights.push_back(view.visualRect(model.index(row, 0)).height());
    return layout;
}

// makeView() builds the view; building it, setting the model and painting the first page count
// as the opening. Once measured, the view's rows are described in *pLayout, when given.
Timings measureView(const std::function<std::unique_ptr<QListView>()>& makeView,
                    QAbstractItemModel& model, RowLayout* pLayout = nullptr)
{
    Timings timings;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QListView> pView = makeView();
    pView->setModel(&model);
    PaintCounter counter(pView->viewport());
    pView->resize(VIEW_SIZE);
    pView->show();
    timings.complete = waitForPaint(counter);
    timings.openMs = msSince(clock);
    if (timings.complete)
        waitForLayout(*pView, &timings);
    timings.laidOutMs = msSince(clock);
    if (timings.complete)
        scrollToEnd(*pView, counter, &timings);
    if (pLayout)
        *pLayout = rowLayoutOf(*pView);
    return timings;
}

// The library lists of the pages: the list view and the plain row painter.
std::unique_ptr<QListView> libraryView()
{
    auto pView = std::make_unique<CMDListView>(QStringLiteral("No songs found"));
    pView->setItemDelegate(new CMDListItemDelegate(pView.get()));
    return pView;
}

// The search and radio lists: the program's own view, which brings its row painter (the model it
// brings too is replaced by the filled one).
template <class View>
std::unique_ptr<QListView> programView()
{
    return std::make_unique<View>();
}

// Qt's own row painter, each row as high as the row of the program's list.
class SameHeightDelegate : public QStyledItemDelegate
{
public:
    SameHeightDelegate(std::vector<int> heights, QObject* pParent)
        : QStyledItemDelegate(pParent)
        , m_heights(std::move(heights))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     m_heights.at(size_t(index.row())));
    }

private:
    std::vector<int> m_heights;
};

// The yardstick: Qt's list view, its rows laid out as the program's list lays out its own and as
// high. Like the program's lists, it has no frame and no row wider than the view.
std::unique_ptr<QListView> bareView(const RowLayout& layout)
{
    auto pView = std::make_unique<QListView>();
    pView->setFrameShape(QFrame::NoFrame);
    pView->setUniformItemSizes(layout.uniformSizes);
    pView->setLayoutMode(layout.mode);
    pView->setBatchSize(layout.batchSize);
    pView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pView->setItemDelegate(new SameHeightDelegate(layout.heights, pView.get()));
    return pView;
}

// The medians of one measure over the rounds.
template <class Measure>
double medianOf(const std::vector<Timings>& rounds, Measure measure)
{
    std::vector<double> values;
    for (const Timings& timings : rounds)
        values.push_back(measure(timings));
    return Bench::median(values);
}

struct ListCase
{
    const char* name;
    std::function<std::unique_ptr<QAbstractItemModel>()> makeModel;
    std::function<std::unique_ptr<QListView>()> makeView;
};

double ratio(double value, double yardstick)
{
    return yardstick > 0 ? value / yardstick : 0;
}

bool isComplete(const std::vector<Timings>& rounds)
{
    return std::all_of(rounds.begin(), rounds.end(),
                       [](const Timings& timings) { return timings.complete; });
}

bool runList(const ListCase& list)
{
    if (!isChosen(list.name))
        return true;
    const std::unique_ptr<QAbstractItemModel> pModel = list.makeModel();
    if (pModel->rowCount() == 0) {
        std::fprintf(stderr, "bench_listviews: the %s list has no rows\n", list.name);
        return false;
    }
    // The bare view shows the same texts from a plain string list.
    QStringListModel bareModel(displayTexts(*pModel));
    std::vector<Timings> ours, bare;
    RowLayout layout;
    for (int round = 0; round < ROUNDS; ++round) {
        ours.push_back(measureView(list.makeView, *pModel, round == 0 ? &layout : nullptr));
        bare.push_back(measureView([&layout] { return bareView(layout); }, bareModel));
    }
    if (!isComplete(ours) || !isComplete(bare)) {
        std::fprintf(stderr, "bench_listviews: the %s list was not painted in time\n", list.name);
        return false;
    }
    const double open = medianOf(ours, [](const Timings& t) { return t.openMs; });
    const double bareOpen = medianOf(bare, [](const Timings& t) { return t.openMs; });
    const double step = medianOf(ours, [](const Timings& t) { return t.meanStepMs; });
    const double bareStep = medianOf(bare, [](const Timings& t) { return t.meanStepMs; });
    std::printf("%-9s %6d %6d %8.2f %8.2f %6.2f %8.2f %8.2f %6d %6d %7.3f %7.3f %6.2f %7.2f "
                "%8.2f %8.2f\n",
                list.name, pModel->rowCount(), bareModel.rowCount(), open, bareOpen,
                ratio(open, bareOpen), medianOf(ours, [](const Timings& t) { return t.laidOutMs; }),
                medianOf(ours, [](const Timings& t) { return t.longestPassMs; }),
                ours.back().steps, bare.back().steps, step, bareStep, ratio(step, bareStep),
                medianOf(ours, [](const Timings& t) { return t.step99Ms; }),
                medianOf(ours, [](const Timings& t) { return t.longestStepMs; }),
                medianOf(bare, [](const Timings& t) { return t.longestStepMs; }));
    std::fflush(stdout);
    return true;
}

// A library page opened as the user opens it: the library is read and the first page painted;
// -1 when it is not painted in time.
template <class Page>
double pageOpenMs()
{
    QElapsedTimer clock;
    clock.start();
    Page page;
    auto* pView = page.template findChild<CMDListView*>();
    PaintCounter counter(pView->viewport());
    page.resize(VIEW_SIZE);
    page.show();
    return waitForPaint(counter) ? msSince(clock) : -1;
}

// Reading the page's rows from the library alone.
template <class Model>
double readMs(void (Model::*load)())
{
    QElapsedTimer clock;
    clock.start();
    libraryModel(load);
    return msSince(clock);
}

template <class Page, class Model>
bool runPage(const char* name, void (Model::*load)())
{
    if (!isChosen(name))
        return true;
    std::vector<double> open, read;
    for (int round = 0; round < ROUNDS; ++round) {
        open.push_back(pageOpenMs<Page>());
        read.push_back(readMs(load));
    }
    if (*std::min_element(open.begin(), open.end()) < 0) {
        std::fprintf(stderr, "bench_listviews: the %s page was not painted in time\n", name);
        return false;
    }
    std::printf("%-9s %9.2f %9.2f\n", name, Bench::median(open), Bench::median(read));
    std::fflush(stdout);
    return true;
}

bool runBenchmark(const QStringList& arguments)
{
    g_chosen = arguments;
    const bool libraryChosen = isChosen("songs") || isChosen("artists") || isChosen("albums");
    if (libraryChosen && !storeLibrary()) {
        std::fprintf(stderr, "bench_listviews: the library could not be written\n");
        return false;
    }
    const std::vector<ListCase> lists = {
        {"songs", [] { return libraryModel(&CLibrarySongsListModel::loadAllSongs); }, libraryView},
        {"artists", [] { return libraryModel(&CLibraryArtistsListModel::loadAllArtists); },
         libraryView},
        {"albums", [] { return libraryModel(&CLibraryAlbumsListModel::loadAllAlbums); },
         libraryView},
        {"lyrics", lyricsModel, programView<CLyricsSearchListView>},
        {"videos", videosModel, programView<CVideoSearchListView>},
        {"stations", stationsModel, programView<CRadioStationsListView>},
    };
    std::printf("medians of %d rounds; times in ms; ratio = list / bare QListView, whose rows are "
                "as high as the list's\n",
                ROUNDS);
    std::printf("%-9s %6s %6s %8s %8s %6s %8s %8s %6s %6s %7s %7s %6s %7s %8s %8s\n", "", "rows",
                "", "open", "", "", "laid out", "longest", "scroll", "pages", "step", "", "", "99%",
                "longest", "");
    std::printf("%-9s %6s %6s %8s %8s %6s %8s %8s %6s %6s %7s %7s %6s %7s %8s %8s\n", "list",
                "list", "bare", "list", "bare", "ratio", "list", "pass", "list", "bare", "list",
                "bare", "ratio", "step", "step", "bare");
    bool ran = true;
    for (const ListCase& list : lists)
        ran = runList(list) && ran;
    std::printf("\nlibrary pages of %d songs: opening, and reading the library alone\n"
                "%-9s %9s %9s\n", ROWS, "page", "open", "read");
    ran = runPage<CLibrarySongsPage>("songs", &CLibrarySongsListModel::loadAllSongs) && ran;
    ran = runPage<CLibraryArtistsPage>("artists", &CLibraryArtistsListModel::loadAllArtists) && ran;
    ran = runPage<CLibraryAlbumsPage>("albums", &CLibraryAlbumsListModel::loadAllAlbums) && ran;
    return ran;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, runBenchmark);
}

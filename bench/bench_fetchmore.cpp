// "Fetch More" on the lyrics search results page over 300 pages from the local server, beside the
// same 300 requests made one after another with bare transactions, in one run. The page's pages
// go through the whole road: the request, the answer read into results, the model's rows, the
// list repainted with its busy indicator between pages. Prints the pages per second of each, as
// medians of a few rounds taken in turns, and their ratio. Build with -DCMAKE_BUILD_TYPE=Release
// and run by hand. Exits 1, without figures, when the local server does not start or a page does
// not arrive whole.
#include "bench/guibenchmain.h"
#include "modelview/cabstractlistmodelprivate.h"
#include "pages/clyricssearchlistview.h"
#include "pages/clyricssearchresultspage.h"
#include "protocol/cservicehosts.h"
#include "tests/support/localserver.h"
#include "transport/chttptransaction.h"
#include "ui/cmdpushbutton.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Orvik;

namespace {

const int PAGES = 300;
const int PAGE_SIZE = CLyricsSearchResultsPage::PAGE_SIZE;
// More songs than the pages hold, so that every page asked for is full.
const int SONGS = PAGES * PAGE_SIZE + 100;
const int ROUNDS = 3;  // the median counts
const QSize PAGE_AREA(800, 400);
// The artist and title searched for: empty texts find every song of the catalogue.
const char PAGE_PATH[] =
    "/melodara/services/muze_music_search?type=songs&artist=&title=&start=%1&limit=%2";

// Pages per second of the results page: a new search, then "Fetch More" as soon as each page is
// on view, until PAGES pages have arrived; 0 when a page did not arrive whole.
double pageRate()
{
    CLyricsSearchResultsPage page;
    page.resize(PAGE_AREA);
    page.show();
    auto* pFetchMore = page.findChild<CMDPushButton*>();
    QAbstractItemModel* pModel = page.findChild<CLyricsSearchListView*>()->model();
    QEventLoop loop;
    int pages = 0;
    bool failed = false;
    QString firstRow;
    QObject::connect(qobject_cast<CAbstractListModelPrivate*>(pModel),
                     &CAbstractListModelPrivate::fetchingComplete, &loop, [&] {
                         const QString shown = pModel->index(0, 0).data().toString();
                         failed |= pModel->rowCount() != PAGE_SIZE || shown == firstRow;
                         firstRow = shown;
                         if (++pages == PAGES || failed)
                             loop.quit();
                         else
                             pFetchMore->click();
                     });
    QElapsedTimer clock;
    clock.start();
    page.searchByArtistTitle(QString(), QString(), PAGE_SIZE);
    loop.exec();
    return failed ? 0 : PAGES * 1e9 / double(clock.nsecsElapsed());
}

// Pages per second of one bare transaction asking for the same pages one after another.
double bareRate()
{
    CHttpTransaction transaction;
    QEventLoop loop;
    int pages = 0;
    bool failed = false;
    const auto askFor = [&](int number) {
        transaction.setUrl(CServiceHosts::lyricsUrl(
            QString::fromLatin1(PAGE_PATH).arg(number).arg(PAGE_SIZE)));
        transaction.start();
    };
    QObject::connect(&transaction, &CHttpTransaction::stateChanged, &loop, [&] {
        if (transaction.getState() != CHttpTransaction::STATE_DONE)
            return;
        failed |= transaction.getError() != CHttpTransaction::ERR_NOERROR
                  || transaction.getData().isEmpty();
        if (++pages == PAGES || failed)
            loop.quit();
        else
            askFor(pages);
    });
    QElapsedTimer clock;
    clock.start();
    askFor(0);
    loop.exec();
    return failed ? 0 : PAGES * 1e9 / double(clock.nsecsElapsed());
}

bool runBenchmark(const QStringList& /*arguments*/)
{
    Test::LocalServer server;
    if (!server.start({QStringLiteral("--synthetic"), QString::number(SONGS)})) {
        std::fprintf(stderr, "bench_fetchmore: the local server did not start\n");
        return false;
    }
    CServiceHosts::setLyricsHost(server.hostAndPort());
    bareRate();  // warms up: the connection comes up, the server's statements are made
    std::vector<double> pagesPerSecond, barePerSecond;
    for (int round = 0; round < ROUNDS; ++round) {
        pagesPerSecond.push_back(pageRate());
        barePerSecond.push_back(bareRate());
    }
    if (*std::min_element(pagesPerSecond.begin(), pagesPerSecond.end()) == 0
        || *std::min_element(barePerSecond.begin(), barePerSecond.end()) == 0) {
        std::fprintf(stderr, "bench_fetchmore: a page did not arrive whole\n");
        return false;
    }
    const double page = Bench::median(pagesPerSecond);
    const double bare = Bench::median(barePerSecond);
    std::printf("%d pages of %d songs, medians of %d rounds\n", PAGES, PAGE_SIZE, ROUNDS);
    std::printf("%-14s %16s %7s\n", "Fetch More/s", "transactions/s", "ratio");
    std::printf("%-14.1f %16.1f %7.2f\n", page, bare, page / bare);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return Bench::runGuiBenchmark(argc, argv, runBenchmark);
}

// Exchanges per second through the transaction layer beside a bare network access manager doing
// the same work against the same local server, with 1, 10 and 11 exchanges under way at once.
// Build with -DCMAKE_BUILD_TYPE=Release and run by hand.
#include "tests/support/httpfixtureserver.h"
#include "transport/chttptransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Orvik;

namespace {

// Each call of bareRate or transactionRate ends exactly this many exchanges before it returns a
// rate.
const int EXCHANGES = 1000;
const int ROUNDS = 3;  // the best round counts
const QByteArray BODY = "<answer>a small fixed body</answer>";

// Runs exchanges until EXCHANGES have ended: startOne() starts one, and whoever ends one calls
// the returned function, which starts the next while any are left.
class Race
{
public:
    // The concurrency is how many exchanges run() starts before any has ended. Each ended one is
    // replaced while any are left, so that many stay under way until the last ones drain.
    explicit Race(int concurrency)
        : m_concurrency(concurrency)
    {
    }

    // Blocks in a local event loop until ended() has counted EXCHANGES endings. The rate is
    // exchanges per wall-clock second, so 1000 exchanges in 0.5 s gives 2000.
    double run(const std::function<void()>& startOne)
    {
        m_startOne = startOne;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < m_concurrency; ++i)
            startNext();
        m_loop.exec();
        return EXCHANGES * 1e9 / double(clock.nsecsElapsed());
    }

    void ended(bool ok)
    {
        // One failed exchange marks the whole run as failed.
        m_failed |= !ok;
        if (++m_ended == EXCHANGES)
            m_loop.quit();
        else
            startNext();
    }

    bool failed() const { return m_failed; }

private:
    void startNext()
    {
        if (m_started == EXCHANGES)
            return;
        ++m_started;
        m_startOne();
    }

    int m_concurrency;
    int m_started = 0;
    int m_ended = 0;
    bool m_failed = false;
    std::function<void()> m_startOne;
    QEventLoop m_loop;
};

double bareRate(const QUrl& url, int concurrency)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    Race race(concurrency);
    const double rate = race.run([&] {
        QNetworkReply* pReply = manager.get(QNetworkRequest(url));
        // The manager is the connection's context, and the reply is deleted later because this
        // runs inside its own finished signal.
        QObject::connect(pReply, &QNetworkReply::finished, &manager, [&race, pReply] {
            const bool ok = pReply->error() == QNetworkReply::NoError && pReply->readAll() == BODY;
            pReply->deleteLater();
            race.ended(ok);
        });
    });
    // A run with any failure reports 0, which the table then prints as a ratio of 0.
    return race.failed() ? 0 : rate;
}

// Makes one transaction per concurrent slot and reuses it for every exchange. idle holds the
// transactions that are not running.
double transactionRate(const QUrl& url, int concurrency)
{
    std::vector<std::unique_ptr<CHttpTransaction>> transactions;
    std::vector<CHttpTransaction*> idle;
    Race race(concurrency);
    for (int i = 0; i < concurrency; ++i) {
        transactions.push_back(std::make_unique<CHttpTransaction>());
        CHttpTransaction* pTransaction = transactions.back().get();
        pTransaction->setUrl(url);
        idle.push_back(pTransaction);
        QObject::connect(pTransaction, &CHttpTransaction::stateChanged, [&, pTransaction] {
            // stateChanged also fires for states before the end, and only STATE_DONE counts as one
            // ended exchange.
            if (pTransaction->getState() != CHttpTransaction::STATE_DONE)
                return;
            const bool ok = pTransaction->getError() == CHttpTransaction::ERR_NOERROR
                && pTransaction->getData() == BODY;
            // This must come before race.ended(), because ended() starts the next exchange, which
            // takes a transaction from idle. With concurrency 1, idle would otherwise be empty at
            // that moment.
            idle.push_back(pTransaction);
            race.ended(ok);
        });
    }
    const double rate = race.run([&] {
        // idle is never empty here: Race starts at most concurrency exchanges before any ends, and
        // each ending returns one transaction before the next is started.
        CHttpTransaction* pTransaction = idle.back();
        idle.pop_back();
        pTransaction->start();
    });
    return race.failed() ? 0 : rate;
}

// Keeps the highest rate of ROUNDS runs. It is 0 only if every run failed.
double best(const std::function<double()>& measure)
{
    double rate = 0;
    for (int round = 0; round < ROUNDS; ++round)
        rate = std::max(rate, measure());
    return rate;
}

void runBenchmark()
{
    Test::HttpFixtureServer server;
    server.setAnswer("/bench", Test::HttpAnswer(200, BODY));
    const QUrl url = server.url("/bench");
    // The results are discarded, so the first measured round does not pay for setup.
    transactionRate(url, 1);  // warms up: the connection comes up, the managers are made
    bareRate(url, 1);
    std::printf("%d exchanges, best of %d rounds\n", EXCHANGES, ROUNDS);
    std::printf("%-8s %14s %18s %7s\n", "at once", "bare manager/s", "transactions/s", "ratio");
    for (int concurrency : {1, 10, 11}) {
        const double bare = best([&] { return bareRate(url, concurrency); });
        const double layered = best([&] { return transactionRate(url, concurrency); });
        // When the bare side failed, the ratio is printed as 0 instead of dividing by 0.
        std::printf("%-8d %14.0f %18.0f %7.2f\n", concurrency, bare, layered,
                    bare > 0 ? layered / bare : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Deferred with a zero timer so the benchmark runs inside the application's event loop. quit()
    // then lets exec() return.
    QTimer::singleShot(0, &app, [&app] {
        runBenchmark();
        app.quit();
    });
    return app.exec();
}

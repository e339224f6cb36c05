/*
 * Installs a CMediaManager factory that makes FakeMediaPlayer objects, keeping the latest one of
 * each player type and a count of all those made.
 */
#include "tests/support/fakeplayers.h"

#include <QHash>
#include <QPointer>

namespace Orvik::Test {

namespace {

QHash<int, QPointer<FakeMediaPlayer>>& madePlayers()
{
    static QHash<int, QPointer<FakeMediaPlayer>> players;
    return players;
}

int& madeCount()
{
    static int count = 0;
    return count;
}

} // namespace

void installFakePlayers()
{
    madeCount() = 0;
    CMediaManager::setPlayerFactory([](CMediaManager::PlayerType type) {
        auto* pPlayer = new FakeMediaPlayer();
        // A second player of the same type replaces the first; the QPointer turns null once its
        // player is deleted, and fakePlayer() then returns null.
        madePlayers().insert(type, pPlayer);
        ++madeCount();
        return pPlayer;
    });
}

FakeMediaPlayer* fakePlayer(CMediaManager::PlayerType type)
{
    return madePlayers().value(type);
}

int fakePlayersMade()
{
    return madeCount();
}

} // namespace Orvik::Test

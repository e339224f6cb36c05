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

} // namespace

void installFakePlayers()
{
    CMediaManager::setPlayerFactory([](CMediaManager::PlayerType type) {
        auto* pPlayer = new FakeMediaPlayer();
        madePlayers().insert(type, pPlayer);
        return pPlayer;
    });
}

FakeMediaPlayer* fakePlayer(CMediaManager::PlayerType type)
{
    return madePlayers().value(type);
}

} // namespace Orvik::Test

#ifndef ORVIK_TEST_FAKEPLAYERS_H
#define ORVIK_TEST_FAKEPLAYERS_H

#include "mediaplayer/cmediamanager.h"
#include "tests/support/fakemediaplayer.h"

namespace Orvik::Test {

// Has the media manager make fake players; call it before the manager is first used.
void installFakePlayers();
// The fake player of that type, once the manager has made it.
FakeMediaPlayer* fakePlayer(CMediaManager::PlayerType type);
// How many players the manager has asked for since installFakePlayers().
int fakePlayersMade();

} // namespace Orvik::Test

#endif

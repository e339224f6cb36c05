/*
 * A CMediaPlayer with no engine behind it: each engine hook appends a text such as "seek 1000" to
 * calls and returns succeeds, so a test can read the order of the calls and make any of them fail.
 * Position queries answer enginePosition. Video widget swaps are logged as old and new pairs, and
 * geometry updates are counted.
 */
#ifndef ORVIK_TEST_FAKEMEDIAPLAYER_H
#define ORVIK_TEST_FAKEMEDIAPLAYER_H

#include "mediaplayer/cmediaplayer.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace Orvik::Test {

// A player without an engine: it records every engine call ("load URL", "play", "seek 1000"...)
// and each call succeeds unless the test says otherwise.
class FakeMediaPlayer : public CMediaPlayer
{
public:
    using CMediaPlayer::CMediaPlayer;
    using CMediaPlayer::mutableMetadata;

    QStringList calls;
    bool succeeds = true;
    int enginePosition = -1;
    QList<QPair<QWidget*, QWidget*>> widgetChanges;
    int geometryUpdates = 0;

protected:
    bool doLoad(const QString& url) override { return record(QStringLiteral("load ") + url); }
    bool doPlay() override { return record(QStringLiteral("play")); }
    bool doPause() override { return record(QStringLiteral("pause")); }
    bool doStop() override { return record(QStringLiteral("stop")); }
    bool doSeek(int position) override { return record(QStringLiteral("seek %1").arg(position)); }
    bool doReset() override { return record(QStringLiteral("reset")); }
    int queryPosition() override { return enginePosition; }
    void videoWidgetChanged(QWidget* pOld, QWidget* pNew) override
    {
        widgetChanges.append(qMakePair(pOld, pNew));
    }
    void updateVideoGeometry() override { ++geometryUpdates; }

private:
    // Every do* hook goes through here and logs before it returns, so a call that fails still
    // shows up in calls.
    bool record(const QString& call)
    {
        calls << call;
        return succeeds;
    }
};

} // namespace Orvik::Test

#endif

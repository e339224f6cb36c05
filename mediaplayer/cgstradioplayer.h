#ifndef ORVIK_CGSTRADIOPLAYER_H
#define ORVIK_CGSTRADIOPLAYER_H

#include "mediaplayer/cgstmediaplayer.h"
#include "transport/chttptransaction.h"

#include <QString>

namespace Orvik {

// Plays an internet radio station: loading downloads the station's playlist, whose "File1="
// entry is the stream played through the inherited pipeline (a web address only). A stream title
// "Artist - Title" is split into the metadata's artist and title, and the position counts from
// the moment the current title began, so that the lyrics follow the song on air. A stream that
// ends is opened again.
class CGstRadioPlayer : public CGstMediaPlayer
{
    Q_OBJECT

public:
    explicit CGstRadioPlayer(QObject* parent = nullptr);

protected:
    bool doLoad(const QString& url) override;
    bool doPlay() override;
    bool doStop() override;
    bool doReset() override;
    // Milliseconds since the current title began, or -1 before the first change of title.
    int queryPosition() override;

    void handleTag(GstTagList* pTagList) override;
    void handleEndOfStream() override;
    void handleStateChanged(GstState oldState, GstState newState, GstState pendingState) override;

private slots:
    void transactionStateChanged();

private:
    void trackStreamTitle(const QString& text);
    void clearTitleTracking();

    int m_titleStart = -1;
    QString m_streamTitle;
    CHttpTransaction m_transaction;
};

} // namespace Orvik

#endif

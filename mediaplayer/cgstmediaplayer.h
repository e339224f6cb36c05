#ifndef ORVIK_CGSTMEDIAPLAYER_H
#define ORVIK_CGSTMEDIAPLAYER_H

#include "mediaplayer/cmediaplayer.h"

#include <QByteArray>

#include <gst/gst.h>

namespace Orvik {

// Plays local audio files on one GStreamer "playbin" pipeline: turns the pipeline's bus messages
// into the player's stream events and fills the metadata from the pipeline's queries and tags.
// The bus watch lives in the default GLib context, which the GUI event loop dispatches, so every
// callback runs on the GUI thread. Without a pipeline every do-operation fails.
class CGstMediaPlayer : public CMediaPlayer
{
    Q_OBJECT

public:
    explicit CGstMediaPlayer(QObject* parent = nullptr);
    ~CGstMediaPlayer() override;

    // A gst-launch description of the audio sink of every pipeline made from now on (tests and
    // benchmarks play into "fakesink sync=true"); empty, the default, keeps playbin's own sink.
    static void setAudioSinkDescription(const QByteArray& description);

protected:
    bool doLoad(const QString& url) override;
    bool doPlay() override;
    bool doPause() override;
    bool doStop() override;
    bool doSeek(int position) override;
    bool doReset() override;
    int queryPosition() override;
    void videoWidgetChanged(QWidget* pOldWidget, QWidget* pNewWidget) override;
    void updateVideoGeometry() override;

    virtual void handleError(GError* pError);
    virtual void handleTag(GstTagList* pTagList);
    virtual void handleEndOfStream();
    virtual void handleStateChanged(GstState oldState, GstState newState, GstState pendingState);
    virtual void handleBuffering(int percent);

    bool hasPipeline() const { return m_pPlaybin != nullptr; }
    // Hands the address to the pipeline as a valid URI, and returns that URI.
    QByteArray setPipelineUri(const QString& url);
    // The tag's string, when the list holds one.
    static bool readStringTag(const GstTagList* pTagList, const char* tag, QString* pText);

private slots:
    void updateMetadata();

private:
    static void cbPlayerError(GstBus* pBus, GstMessage* pMessage, gpointer pData);
    static void cbTagFound(GstBus* pBus, GstMessage* pMessage, gpointer pData);
    static void cbEndOfStream(GstBus* pBus, GstMessage* pMessage, gpointer pData);
    static void cbStateChanged(GstBus* pBus, GstMessage* pMessage, gpointer pData);
    static void cbBuffering(GstBus* pBus, GstMessage* pMessage, gpointer pData);
    static void cbDurationChanged(GstBus* pBus, GstMessage* pMessage, gpointer pData);

    void handleDurationChanged();

    void init();
    void deinit();
    void watchBus();
    void unwatchBus();
    void setVideoSink();
    void setAudioSink();
    static GstElement* createDisplaySink();
    static GstElement* createVideoSink(const char* factoryName);

    bool setPipelineState(GstState state);
    // Milliseconds, or -1 when the query fails.
    int pipelinePosition() const;
    int pipelineDuration() const;
    int activeMediaType() const;
    bool hasActiveSink(const char* property) const;
    int seekability() const;

    GstElement* m_pPlaybin = nullptr;
    GstState m_lastState = GST_STATE_NULL;
};

} // namespace Orvik

#endif

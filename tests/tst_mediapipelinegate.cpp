// The media pipelines' gate on a pipeline of the test's own: a picture decoder makes no frame
// longer than the bound, whether it finds the picture's size only as it decodes it or its input
// declares the size (the decoder then gets none of the data, which it would inflate whole). The
// players' and pages' tests cover the rest through the program.
#include "core/cpicturereader.h"
#include "mediaplayer/cmediapipelinegate.h"
#include "tests/support/framewatch.h"
#include "tests/support/pngfixture.h"
#include "tests/support/testmain.h"

#include <gst/gst.h>

using namespace Orvik;
using Test::FrameWatch;

namespace {

const GstClockTime END_TIMEOUT = 30 * GST_SECOND;
const int SIDE = CPictureReader::MAX_SIDE;

// Decodes a PNG handed over with the format given; the pipeline's last message, an error or the
// end of the stream.
GstMessageType decode(const QByteArray& png, const QByteArray& format)
{
    const QByteArray description = "appsrc name=source caps=\"" + format + "\" ! pngdec ! fakesink";
    GstElement* pPipeline = gst_parse_launch(description.constData(), nullptr);
    GstElement* pSource = gst_bin_get_by_name(GST_BIN(pPipeline), "source");
    gst_element_set_state(pPipeline, GST_STATE_PLAYING);
    GstBuffer* pBuffer = gst_buffer_new_memdup(png.constData(), gsize(png.size()));
    GstFlowReturn pushed = GST_FLOW_OK;
    g_signal_emit_by_name(pSource, "push-buffer", pBuffer, &pushed);
    gst_buffer_unref(pBuffer);
    g_signal_emit_by_name(pSource, "end-of-stream", &pushed);
    GstBus* pBus = gst_element_get_bus(pPipeline);
    GstMessage* pMessage = gst_bus_timed_pop_filtered(
        pBus, END_TIMEOUT, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    const GstMessageType last = pMessage ? GST_MESSAGE_TYPE(pMessage) : GST_MESSAGE_UNKNOWN;
    if (pMessage)
        gst_message_unref(pMessage);
    gst_object_unref(pBus);
    gst_element_set_state(pPipeline, GST_STATE_NULL);
    gst_object_unref(pSource);
    gst_object_unref(pPipeline);
    return last;
}

} // namespace

class TestMediaPipelineGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CMediaPipelineGate::install();
        FrameWatch::start(SIDE);
    }

    void decoderMakesNoFrameBeyondTheBound_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("decoded");
        const QByteArray unknownSize = "image/png";
        QTest::newRow("the longest side") << QSize(SIDE, 2) << unknownSize << true;
        QTest::newRow("a pixel too high") << QSize(2, SIDE + 1) << unknownSize << false;
        QTest::newRow("20000 x 20000") << QSize(20000, 20000) << unknownSize << false;
        QTest::newRow("declared a pixel too wide")
            << QSize(SIDE, 2)
            << "image/png,width=" + QByteArray::number(SIDE + 1) + ",height=2" << false;
    }

    void decoderMakesNoFrameBeyondTheBound()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(bool, decoded);
        FrameWatch::reset();
        QCOMPARE(decode(Test::blackPngOf(size), format),
                 decoded ? GST_MESSAGE_EOS : GST_MESSAGE_ERROR);
        QVERIFY(!FrameWatch::sawLongerSide());
    }
};

MELODARA_TEST_MAIN(TestMediaPipelineGate)
#include "tst_mediapipelinegate.moc"

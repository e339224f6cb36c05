#ifndef ORVIK_CDECODERSIZEGATE_H
#define ORVIK_CDECODERSIZEGATE_H

#include "core/cpicturereader.h"

#include <gst/gst.h>

namespace Orvik {

// Keeps video and picture decoders from making a frame longer than MAX_SIDE pixels on a side:
// a decoder allocates the whole frame at the size that its stream declares, which a hostile
// answer sets as it likes (a PNG of 1.2 MB that declares 20000 x 20000 pixels decodes into 1.2
// GB). Where the decoder's input declares such a size (a PNG's header does, read by typefind),
// none of its data reaches the decoder. Otherwise the decoder tells the size of its frames
// downstream (the caps event of its output) before it allocates one: such a format is refused,
// and should the decoder go on regardless it asks for a buffer pool for the frame and gets one
// that hands out none, so it allocates nothing. Either way the decoder posts a stream error, which
// the player of the pipeline reports. Decoders that build the whole picture before they tell its
// size cannot be bounded so: they are never autoplugged.
class CDecoderSizeGate
{
public:
    static constexpr int MAX_SIDE = CPictureReader::MAX_SIDE;

    // A video or picture decoder.
    static bool isDecoder(GstElement* pElement);
    // Call it for a decoder that has just been made, before anyone else uses it.
    static void guard(GstElement* pDecoder);
    // Gives the decoders that cannot be bounded the rank "none", so that decodebin never picks
    // them.
    static void takeOutOfAutoplugging();

private:
    static void guardPad(const GValue* pItem, gpointer pData);
    static GstPadProbeReturn refuseInput(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);
    static GstPadProbeReturn refuseOutput(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);
    static GstPadProbeReturn refuseCaps(GstPad* pPad, GstPadProbeInfo* pInfo);
    static GstPadProbeReturn refuseAllocation(GstPadProbeInfo* pInfo);
    static void report(GstPad* pPad);
    static bool isOversized(const GstCaps* pCaps);
};

} // namespace Orvik

#endif

#ifndef ORVIK_CDECODERSIZEGATE_H
#define ORVIK_CDECODERSIZEGATE_H

#include "core/cpicturereader.h"

#include <gst/gst.h>

namespace Orvik {

// Keeps video and picture decoders from making a frame longer than MAX_SIDE pixels on a side:
// a decoder allocates the whole frame at the size that its stream declares, which a hostile
// answer sets as it likes (a PNG of 1.2 MB that declares 20000 x 20000 pixels decodes into 1.2
// GB). A decoder is told no such size, nor tells one downstream: its input or output format (the
// caps event) declaring a longer side is refused, and it posts a stream error, which the player of
// the pipeline reports. A decoder that finds the size itself gets a buffer pool that hands out no
// frame, so it allocates none. Decoders that build the whole picture before they tell its size
// cannot be bounded so: they are never autoplugged.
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
    static GstPadProbeReturn refuseOversized(GstPad* pPad, GstPadProbeInfo* pInfo, gpointer pData);
    static GstPadProbeReturn refuseCaps(GstPad* pPad, GstPadProbeInfo* pInfo);
    static GstPadProbeReturn refuseAllocation(GstPadProbeInfo* pInfo);
    static bool isOversized(const GstCaps* pCaps);
};

} // namespace Orvik

#endif

#include "core/cgifwalker.h"

#include "core/picturebytes.h"

namespace Orvik {

namespace {

// The signature, then the logical screen: its size in 16 bits each, and the flags of its colour
// table.
const int SCREEN_SIZE_OFFSET = 6;
const int SCREEN_FLAGS_OFFSET = 10;
const int SCREEN_BLOCK_SIZE = 13;
// A frame: its introducer, its place and size in 16 bits each, and the flags of its colour table;
// its pixels begin with the size of their first code.
const char FRAME_INTRODUCER = ',';
const int FRAME_PLACE_OFFSET = 1;
const int FRAME_SIZE_OFFSET = 5;
const int FRAME_FLAGS_OFFSET = 9;
const int FRAME_DESCRIPTOR_SIZE = 10;
const int FIRST_CODE_SIZE_BYTES = 1;
// An extension: its introducer and its label, then sub-blocks.
const char EXTENSION_INTRODUCER = '!';
const int EXTENSION_HEAD_SIZE = 2;
const char TRAILER = ';';
// A colour table's flags: whether it follows, and its size as a power of two less one.
const quint8 HAS_COLOUR_TABLE = 0x80;
const quint8 COLOUR_TABLE_SIZE_BITS = 0x07;
const int BYTES_PER_COLOUR = 3;

int colourTableSize(quint8 flags)
{
    if (!(flags & HAS_COLOUR_TABLE))
        return 0;
    return BYTES_PER_COLOUR << ((flags & COLOUR_TABLE_SIZE_BITS) + 1);
}

QSize sizeAt(const QByteArray& bytes, int offset)
{
    return QSize(int(littleEndianAt(bytes, offset, 2)), int(littleEndianAt(bytes, offset + 2, 2)));
}

} // namespace

int CGifWalker::walk(const QByteArray& bytes)
{
    int offset = 0;
    while (m_step != STOPPED) {
        const int walked = walkStep(bytes, offset);
        if (walked == NEEDS_MORE)
            break;
        offset += walked;
    }
    return offset;
}

CGifWalker::Progress CGifWalker::progress() const
{
    return m_progress;
}

bool CGifWalker::hasReadScreen() const
{
    return m_declared.isValid();
}

int CGifWalker::frameCount() const
{
    return m_frameCount;
}

QSize CGifWalker::declaredSize() const
{
    return m_declared;
}

int CGifWalker::walkStep(const QByteArray& bytes, int offset)
{
    switch (m_step) {
    case SCREEN:
        return walkScreen(bytes, offset);
    case INTRODUCER:
        return walkIntroducer(bytes, offset);
    case FRAME_HEAD:
        return walkFrameHead(bytes, offset);
    case EXTENSION_HEAD:
        if (bytes.size() - offset < EXTENSION_HEAD_SIZE)
            return NEEDS_MORE;
        m_step = SUB_BLOCK_SIZE;
        return EXTENSION_HEAD_SIZE;
    case SUB_BLOCK_SIZE:
        return walkSubBlockSize(bytes, offset);
    case SUB_BLOCK_DATA:
        return walkSubBlockData(bytes, offset);
    case STOPPED:
        break;
    }
    return NEEDS_MORE;
}

int CGifWalker::walkScreen(const QByteArray& bytes, int offset)
{
    if (bytes.size() - offset < SCREEN_BLOCK_SIZE)
        return NEEDS_MORE;
    const int size =
        SCREEN_BLOCK_SIZE + colourTableSize(quint8(bytes.at(offset + SCREEN_FLAGS_OFFSET)));
    if (bytes.size() - offset < size)
        return NEEDS_MORE;
    m_declared = sizeAt(bytes, offset + SCREEN_SIZE_OFFSET);
    m_step = INTRODUCER;
    return size;
}

// The introducer is walked with the block that it begins.
int CGifWalker::walkIntroducer(const QByteArray& bytes, int offset)
{
    if (offset >= bytes.size())
        return NEEDS_MORE;
    const char introducer = bytes.at(offset);
    if (introducer == FRAME_INTRODUCER) {
        m_step = FRAME_HEAD;
        return 0;
    }
    if (introducer == EXTENSION_INTRODUCER) {
        m_step = EXTENSION_HEAD;
        return 0;
    }
    m_step = STOPPED;
    m_progress = introducer == TRAILER ? ENDED : UNKNOWN_BLOCK;
    return m_progress == ENDED ? 1 : 0;
}

int CGifWalker::walkFrameHead(const QByteArray& bytes, int offset)
{
    if (bytes.size() - offset < FRAME_DESCRIPTOR_SIZE)
        return NEEDS_MORE;
    const int size = FRAME_DESCRIPTOR_SIZE
                     + colourTableSize(quint8(bytes.at(offset + FRAME_FLAGS_OFFSET)))
                     + FIRST_CODE_SIZE_BYTES;
    if (bytes.size() - offset < size)
        return NEEDS_MORE;
    const QSize place = sizeAt(bytes, offset + FRAME_PLACE_OFFSET);
    const QSize frame = sizeAt(bytes, offset + FRAME_SIZE_OFFSET);
    m_declared = m_declared.expandedTo(QSize(place.width() + frame.width(),
                                             place.height() + frame.height()));
    ++m_frameCount;
    m_step = SUB_BLOCK_SIZE;
    return size;
}

// A sub-block of no bytes ends the frame's pixels or the extension.
int CGifWalker::walkSubBlockSize(const QByteArray& bytes, int offset)
{
    if (offset >= bytes.size())
        return NEEDS_MORE;
    m_subBlockLeft = quint8(bytes.at(offset));
    m_step = m_subBlockLeft == 0 ? INTRODUCER : SUB_BLOCK_DATA;
    return 1;
}

int CGifWalker::walkSubBlockData(const QByteArray& bytes, int offset)
{
    const int walked = qMin(m_subBlockLeft, bytes.size() - offset);
    if (walked == 0)
        return NEEDS_MORE;
    m_subBlockLeft -= walked;
    if (m_subBlockLeft == 0)
        m_step = SUB_BLOCK_SIZE;
    return walked;
}

} // namespace Orvik

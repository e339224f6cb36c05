#ifndef ORVIK_CGIFWALKER_H
#define ORVIK_CGIFWALKER_H

#include <QByteArray>
#include <QSize>

namespace Orvik {

// Walks the blocks of a GIF as its bytes come, and tells the size that its logical screen and
// every frame declare. A frame's pixels are made as large as the screen, and the decoders enlarge
// the screen to hold a frame that reaches beyond it: a GIF of a small screen may hold a frame of
// any size, after any number of bytes.
class CGifWalker
{
public:
    enum Progress
    {
        WALKING,
        ENDED,         // at its trailer: the decoders read no further
        UNKNOWN_BLOCK  // a block that no decoder reads: what follows cannot be measured
    };

    // Walks the bytes that follow those walked so far, up to the first block that they do not
    // hold whole (a sub-block's data is walked as it comes), and returns how many it walked: the
    // caller gives the rest again with the bytes that follow them.
    int walk(const QByteArray& bytes);

    Progress progress() const;
    bool hasReadScreen() const;
    int frameCount() const;
    // The screen enlarged to every frame walked; invalid before the screen is read.
    QSize declaredSize() const;

private:
    enum Step
    {
        SCREEN,
        INTRODUCER,
        FRAME_HEAD,
        EXTENSION_HEAD,
        SUB_BLOCK_SIZE,
        SUB_BLOCK_DATA,
        STOPPED
    };

    // Each step walks what begins at offset and returns how many bytes it walked, or NEEDS_MORE
    // while the bytes do not hold its block whole.
    static constexpr int NEEDS_MORE = -1;
    int walkStep(const QByteArray& bytes, int offset);
    int walkScreen(const QByteArray& bytes, int offset);
    int walkIntroducer(const QByteArray& bytes, int offset);
    int walkFrameHead(const QByteArray& bytes, int offset);
    int walkSubBlockSize(const QByteArray& bytes, int offset);
    int walkSubBlockData(const QByteArray& bytes, int offset);

    Step m_step = SCREEN;
    Progress m_progress = WALKING;
    QSize m_declared;
    int m_frameCount = 0;
    int m_subBlockLeft = 0;
};

} // namespace Orvik

#endif

/*
 * Stretches a bordered picture to any size. The source's top row and left column are never drawn:
 * opaque black pixels in them mark which columns and rows may stretch. Each constructor takes or
 * loads the source and runs scanMarkers once to find that range, and render then builds m_image at
 * the requested size. Corners are copied at their own size, the four edges stretch along one axis
 * and the centre along both.
 */
#include "core/cskin.h"

#include <QPainter>

#include <optional>
#include <utility>

namespace Orvik {

namespace {

constexpr QRgb MARKER = 0xff000000u;

// First unbroken run of marker pixels among positions 1 .. count - 1; pixelAt(i) reads one.
template <class PixelAt>
std::optional<std::pair<int, int>> findMarkerRun(int count, PixelAt pixelAt)
{
    std::optional<int> first;
    // Starts at 1 because position 0 is the corner shared by the marker row and column, so a count
    // of 1 or less finds nothing; only the first run counts, and later markers are ignored.
    for (int i = 1; i < count; ++i) {
        const bool marked = pixelAt(i) == MARKER;
        if (!first && marked)
            first = i;
        else if (first && !marked)
            return std::make_pair(*first, i - 1);
    }
    // A run reaching the last pixel ends there: markers at 3 to 9 with a count of 10 give (3, 9).
    if (first)
        return std::make_pair(*first, count - 1);
    return std::nullopt;
}

// Edges and the centre are drawn only when both rectangles have an area; a corner's source and
// target have the same size, so the same test leaves out corners of zero width or height.
void drawPiece(QPainter& painter, const QRect& target, const QImage& source, const QRect& area)
{
    if (!target.isEmpty() && !area.isEmpty())
        painter.drawImage(target, source, area);
}

} // namespace

CSkin::CSkin() = default;
CSkin::CSkin(const CSkin& other) = default;
CSkin& CSkin::operator=(const CSkin& other) = default;
CSkin::~CSkin() = default;

CSkin::CSkin(const QImage& source)
    : m_source(source)
{
    scanMarkers();
}

CSkin::CSkin(const QImage& source, const QSize& size)
    : CSkin(source)
{
    render(size);
}

CSkin::CSkin(const QImage& source, int width, int height)
    : CSkin(source)
{
    render(width, height);
}

CSkin::CSkin(const char* fileName, const char* format)
    : CSkin(QImage(QString::fromUtf8(fileName), format))
{
}

CSkin::CSkin(const char* fileName, const QSize& size, const char* format)
    : CSkin(QImage(QString::fromUtf8(fileName), format), size)
{
}

CSkin::CSkin(const char* fileName, int width, int height, const char* format)
    : CSkin(QImage(QString::fromUtf8(fileName), format), width, height)
{
}

CSkin::CSkin(const QString& fileName, const char* format)
    : CSkin(QImage(fileName, format))
{
}

CSkin::CSkin(const QString& fileName, const QSize& size, const char* format)
    : CSkin(QImage(fileName, format), size)
{
}

CSkin::CSkin(const QString& fileName, int width, int height, const char* format)
    : CSkin(QImage(fileName, format), width, height)
{
}

void CSkin::scanMarkers()
{
    const auto columns =
        findMarkerRun(m_source.width(), [this](int x) { return m_source.pixel(x, 0); });
    const auto rows =
        findMarkerRun(m_source.height(), [this](int y) { return m_source.pixel(0, y); });
    // m_stretch is set only when both axes have a run, with inclusive corners in source
    // coordinates; a null or unmarked source leaves it as it was, and render makes no image while
    // it is empty.
    if (columns && rows)
        m_stretch = QRect(QPoint(columns->first, rows->first), QPoint(columns->second, rows->second));
}

void CSkin::render(const QSize& size)
{
    render(size.width(), size.height());
}

void CSkin::render(const QRect& rect)
{
    render(rect.width(), rect.height());
}

void CSkin::render(int width, int height)
{
    m_image = QImage();
    if (m_stretch.isEmpty() || width <= 0 || height <= 0)
        return;

    const QRect& s = m_stretch;
    const int sourceWidth = m_source.width();
    const int sourceHeight = m_source.height();
    // The margins in source pixels, without the marker row and column: for a width of 10 with
    // stretch columns 3 to 5, left is 2 (columns 1 and 2) and right is 4 (columns 6 to 9).
    const int left = s.left() - 1;
    const int top = s.top() - 1;
    const int right = sourceWidth - s.right() - 1;
    const int bottom = sourceHeight - s.bottom() - 1;
    // In that example at a width of 30, the centre starts at 2 and is 24 wide, and the right edge
    // begins at 26, taken from source column 6. A width below left plus right makes the centre's
    // width negative: the centre and the top and bottom edges are skipped, and the corners are
    // still drawn and may overlap.
    const QRect centre(left, top, width - left - right, height - top - bottom);
    const int rightX = width - right;
    const int bottomY = height - bottom;
    const int sourceRightX = sourceWidth - right;
    const int sourceBottomY = sourceHeight - bottom;

    m_image = QImage(width, height, QImage::Format_ARGB32);
    m_image.fill(0);
    QPainter painter(&m_image);
    const auto piece = [&](const QRect& target, const QRect& area) {
        drawPiece(painter, target, m_source, area);
    };
    // Source areas start at 1 to skip the marker row and column.
    piece(QRect(0, 0, left, top), QRect(1, 1, left, top));
    piece(QRect(rightX, 0, right, top), QRect(sourceRightX, 1, right, top));
    piece(QRect(centre.left(), 0, centre.width(), top), QRect(s.left(), 1, s.width(), top));
    piece(QRect(0, centre.top(), left, centre.height()), QRect(1, s.top(), left, s.height()));
    piece(QRect(rightX, centre.top(), right, centre.height()),
          QRect(sourceRightX, s.top(), right, s.height()));
    piece(centre, s);
    piece(QRect(0, bottomY, left, bottom), QRect(1, sourceBottomY, left, bottom));
    piece(QRect(rightX, bottomY, right, bottom), QRect(sourceRightX, sourceBottomY, right, bottom));
    piece(QRect(centre.left(), bottomY, centre.width(), bottom),
          QRect(s.left(), sourceBottomY, s.width(), bottom));
}

} // namespace Orvik

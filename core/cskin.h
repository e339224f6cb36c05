#ifndef ORVIK_CSKIN_H
#define ORVIK_CSKIN_H

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace Orvik {

// A stretchable background image in nine pieces. Row 0 and column 0 of the source are a marker
// border that is never drawn: the first run of opaque black pixels in row 0 (from x = 1) marks the
// columns that stretch, the first run in column 0 (from y = 1) the rows. Corners are copied
// unscaled, edges stretch along one axis and the centre along both. The result is rendered once
// per size into a cached image, so painting is a plain copy.
class CSkin
{
public:
    CSkin();
    CSkin(const CSkin& other);
    CSkin& operator=(const CSkin& other);
    virtual ~CSkin();

    explicit CSkin(const QImage& source);
    CSkin(const QImage& source, const QSize& size);
    CSkin(const QImage& source, int width, int height);

    // A null format lets the image loader detect it.
    explicit CSkin(const char* fileName, const char* format = nullptr);
    CSkin(const char* fileName, const QSize& size, const char* format = nullptr);
    CSkin(const char* fileName, int width, int height, const char* format = nullptr);
    explicit CSkin(const QString& fileName, const char* format = nullptr);
    CSkin(const QString& fileName, const QSize& size, const char* format = nullptr);
    CSkin(const QString& fileName, int width, int height, const char* format = nullptr);

    // Rebuilds the cached image at the given size; it is null when the stretch is empty or the
    // size has no area.
    void render(int width, int height);
    void render(const QSize& size);
    void render(const QRect& rect);  // only width and height count

    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }

private:
    void scanMarkers();

    QImage m_source;
    QImage m_image;
    QRect m_stretch;  // in source coordinates, inclusive; empty when an axis has no mark
};

} // namespace Orvik

#endif

/*
 * Paints placeholder images from strings alone. Each picture starts from a black ARGB image, takes
 * its colours from a hash of its text, and draws that text in bold white, word-wrapped into an
 * area. Only the hue depends on the text. Saturation is fixed, and lightness comes from the caller
 * as DARK or LIGHT, so every picture shares one range of tones.
 */
#include "services/generator/cpicturepainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace Orvik {

namespace {

constexpr int ADVERT_WIDTH = 320;
constexpr int ADVERT_HEIGHT = 80;
constexpr int USER_PIXELS = 48;
constexpr int HUE_RANGE = 360;
constexpr int SATURATION = 160;
constexpr int DARK = 70;
constexpr int LIGHT = 170;

void drawText(QPainter& painter, const QRectF& area, const QString& text, double pixelSize,
              int flags)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Held to at least one pixel because small pictures give sizes below 1. An 8-pixel cover's
    // artist text would get 8/12, which truncates to 0.
    font.setPixelSize(qMax(1, int(pixelSize)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
}

QString initials(const QString& handle)
{
    // The first two characters upper-cased; a one-character handle gives one letter and an empty
    // handle none.
    return handle.left(2).toUpper();
}

} // namespace

QColor CPicturePainter::colourOf(const QString& text, int lightness)
{
    // The hash is reduced modulo 360, so any string maps to a hue from 0 to 359.
    return QColor::fromHsl(int(qHash(text) % HUE_RANGE), SATURATION, lightness);
}

QImage CPicturePainter::blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

QImage CPicturePainter::albumArt(const QString& artist, const QString& album, int pixels)
{
    QImage image = blank(pixels, pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, pixels, pixels);
    gradient.setColorAt(0, colourOf(album, LIGHT));
    gradient.setColorAt(1, colourOf(artist, DARK));
    painter.fillRect(image.rect(), gradient);
    // A translucent white ring whose stroke is a twentieth of the side: 12 pixels on a 240-pixel
    // cover.
    painter.setPen(QPen(QColor(255, 255, 255, 90), pixels / 20.0));
    painter.drawEllipse(QRectF(pixels * 0.2, pixels * 0.2, pixels * 0.6, pixels * 0.6));
    const QRectF area(pixels * 0.06, pixels * 0.06, pixels * 0.88, pixels * 0.88);
    // Both texts share the inner 88% of the cover: the album goes top-left, and the artist,
    // smaller, goes bottom-right.
    drawText(painter, area, album, pixels / 9.0, Qt::AlignTop | Qt::AlignLeft);
    drawText(painter, area, artist, pixels / 12.0, Qt::AlignBottom | Qt::AlignRight);
    return image;
}

QImage CPicturePainter::thumbnail(const QString& title, int width, int height)
{
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), colourOf(title, DARK));
    const QPointF centre(width / 2.0, height / 2.0);
    const double size = height / 5.0;
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.setPen(Qt::NoPen);
    // A play triangle around the centre. On a 90-pixel-high thumbnail, size is 18, so the back
    // corners sit 12.6 left and 18 above and below the centre, and the tip sits 18 right.
    painter.drawPolygon(QPolygonF({centre + QPointF(-size * 0.7, -size), centre + QPointF(size, 0),
                                   centre + QPointF(-size * 0.7, size)}));
    drawText(painter, QRectF(4, height * 0.7, width - 8, height * 0.3), title, height / 9.0,
             Qt::AlignCenter);
    return image;
}

QImage CPicturePainter::advert(const QString& text)
{
    QImage image = blank(ADVERT_WIDTH, ADVERT_HEIGHT);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, ADVERT_WIDTH, 0);
    gradient.setColorAt(0, colourOf(text, DARK));
    // Hashing the doubled text gives a second hue from the same text for the gradient's right end.
    gradient.setColorAt(1, colourOf(text + text, LIGHT));
    painter.fillRect(image.rect(), gradient);
    drawText(painter, QRectF(image.rect().adjusted(8, 4, -8, -4)), text, ADVERT_HEIGHT / 5.0,
             Qt::AlignCenter);
    return image;
}

QImage CPicturePainter::userPicture(const QString& handle)
{
    QImage image = blank(USER_PIXELS, USER_PIXELS);
    // Cleared to transparent so that only the circle shows and the corners outside it stay empty.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colourOf(handle, DARK));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(image.rect());
    drawText(painter, QRectF(image.rect()), initials(handle), USER_PIXELS / 2.6, Qt::AlignCenter);
    return image;
}

} // namespace Orvik

// Backgrounds: the backdrop, bars, buttons, text fields and the selection fill.
#ifndef ORVIK_PANELS_H
#define ORVIK_PANELS_H

#include <QPainter>

namespace Orvik::ImageGen {

void paintBackdrop(QPainter& painter, const QRectF& area);
void paintButton(QPainter& painter, const QRectF& area);
void paintPressedButton(QPainter& painter, const QRectF& area);
void paintTextField(QPainter& painter, const QRectF& area);
void paintSelection(QPainter& painter, const QRectF& area);
// The vertical tab bar: a panel with a separator in its last columns.
void paintSideBar(QPainter& painter, const QRectF& area);
// The title bar: a panel with a highlight in its first row and a separator in its last rows.
void paintTitleBar(QPainter& painter, const QRectF& area);
// The player's button bar: a separator in its first rows, then a panel.
void paintPlayerBar(QPainter& painter, const QRectF& area);

} // namespace Orvik::ImageGen

#endif // ORVIK_PANELS_H

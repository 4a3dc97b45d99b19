/*
 * Draws a caption in the painter's current font, leaving its pen and background mode changed
 * afterwards.
 */
#include "controls/button_caption.h"

#include <QPainter>

void DrawButtonCaption(QPainter& painter, const QRect& rect, const QColor& color,
                       const QString& caption) {
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
}

#pragma once
// The caption of the owner-drawn push buttons: one line, centred both ways,
// cut at the rectangle's edges; "&" underlines the next character, "&&" shows one.
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

void DrawButtonCaption(QPainter& painter, const QRect& rect, const QColor& color,
                       const QString& caption);

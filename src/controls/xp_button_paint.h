#pragma once
// CXPButton's painting as one function of (painter, rectangle, state, colours),
// so it can be drawn into an image and checked pixel by pixel.
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

struct XPButtonPalette {
  QColor borderColor;
  QColor hoverColor;
  QColor hoverTextColor;
  QColor normalTextColor;
  QColor pressedTextColor;
  QColor lightEdgeColor;
  QColor darkEdgeColor;
  QColor gradientLightColor;
  QColor gradientDarkColor;
};

struct XPButtonState {
  bool pressed = false;
  bool disabled = false;
  bool hovering = false;  // shows only in the normal look
};

// Caption colour of a disabled button.
inline const QColor kXPDisabledTextColor{88, 88, 88};

// Paints one button onto rcItem in the painter's font. A disabled button paints
// only its caption; whatever the surface held stays around it.
void PaintXPButton(QPainter& painter, const QRect& rcItem, const XPButtonState& state,
                   const XPButtonPalette& colors, const QString& caption);

// One 1-pixel line per row of target, full width; steps taken from reference's height.
void FillGradient(QPainter& painter, const QColor& from, const QColor& to, const QRect& target,
                  const QRect& reference);

// Rounded border on r, then r shrinks by 1 and gets a one-pixel bevel.
void DrawFrame(QPainter& painter, QRect& r, const QColor& topLeft, const QColor& bottomRight,
               const QColor& border);

#pragma once
// CSxGroupBox's painting as one function of (painter, frame, state, colours),
// so it can be drawn into an image and checked pixel by pixel.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;

struct SxGroupBoxLook {
  QColor frameColor;
  QColor disabledFrameColor;
  QColor textColor;
  // The two colours of an embossed (disabled) caption: the light copy one
  // pixel down and right, the shadow copy on top of it.
  QColor embossLightColor;
  QColor embossShadowColor;
};

struct SxGroupBoxState {
  bool enabled = true;
  bool hideCaption = false;
  uint32_t alignment = 0x100;  // BS_LEFT
  int captionMargin = 8;
};

// Draws the one-pixel frame on `frame` (see GroupFrameRect) with a gap in its
// top edge, and the caption in that gap. The top edge's height comes from the
// painter's font as it is on entry; the caption is drawn in captionFont.
// Nothing else is painted: the surface shows through. The painter comes back
// in the state it was given.
void PaintSxGroupBox(QPainter& painter, const QRect& frame, const QString& caption,
                     const QFont& captionFont, const SxGroupBoxState& state,
                     const SxGroupBoxLook& look);

// The caption as painted: one space before and one after; empty stays empty.
QString PaddedCaption(const QString& caption);

/*
 * Holds the caption, colours and style of a group frame and hands them to PaintSxGroupBox. The
 * outline is worked out afresh at each paint from the size and caption, so a change to either
 * needs only a repaint.
 */
#include "controls/sx_group_box.h"

#include <QPainter>

#include "controls/sx_group_box_paint.h"

CSxGroupBox::CSxGroupBox(const QString& text, QWidget* parent, uint32_t style, uint32_t exStyle)
    : QWidget(parent),
      frameColor(palette().color(QPalette::Dark)),
      disabledFrameColor(palette().color(QPalette::Dark)),
      font(QStringLiteral("MS Sans Serif"), 8, QFont::Normal),
      exStyle_(exStyle) {
  // A frame drawn over its siblings must not take their clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  caption = text;
  setAccessibleName(caption);
  alignment = CaptionAlignmentOf(style);
  UpdateFrameRect();
  hideCaption = (exStyle & kHideCaptionExStyles) != 0;
}

CSxGroupBox::~CSxGroupBox() = default;

void CSxGroupBox::SetCaption(const QString& text, bool redraw) {
  caption = text;
  setAccessibleName(caption);
  if (redraw) update();
}

void CSxGroupBox::UpdateFrameRect() {
  frameRect = GroupFrameRect(rect(), caption.isEmpty(), exStyle_);
}

void CSxGroupBox::paintEvent(QPaintEvent*) {
  UpdateFrameRect();
  const QPalette& pal = palette();
  // The emboss colours follow the palette at each paint; frameColor was read from it once, in the
  // constructor.
  const SxGroupBoxLook look{frameColor, disabledFrameColor, textColor,
                            pal.color(QPalette::Light), pal.color(QPalette::Dark)};
  const SxGroupBoxState state{isEnabled(), hideCaption, alignment, captionMargin};
  // The painter starts with the widget's own font, whose height places the top edge.
  QPainter painter(this);
  PaintSxGroupBox(painter, frameRect, caption, font, state, look);
}

#pragma once
// The group frame of the voice settings dialog: a one-pixel line in the
// style's shadow colour round the control, with a gap in its top edge for the
// caption, whose middle sits on that edge. The caption goes left, right or in
// the middle by the button style, and is embossed while disabled. The frame
// follows the control's size at every paint; nothing else is painted, and
// mouse input passes through to the controls inside the frame.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "controls/sx_group_box_frame.h"

class CSxGroupBox : public QWidget {
  Q_OBJECT
public:
  // style: the button style (BS_LEFT, BS_RIGHT, BS_CENTER bits);
  // exStyle: the extended style (edge styles, kHideCaptionExStyles).
  explicit CSxGroupBox(const QString& caption, QWidget* parent = nullptr, uint32_t style = 0,
                       uint32_t exStyle = 0);
  ~CSxGroupBox() override;

  // With redraw false nothing is repainted now; the caption shows at the next paint.
  void SetCaption(const QString& text, bool redraw = true);
  void UpdateFrameRect();
  uint32_t exStyle() const { return exStyle_; }

  QColor frameColor;
  QColor disabledFrameColor;
  bool hideCaption = false;
  QColor textColor{0, 0, 0};
  QFont font;
  QString caption;
  uint32_t alignment = BS_LEFT;
  int captionMargin = 8;
  QRect frameRect;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  uint32_t exStyle_;
};

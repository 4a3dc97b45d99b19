#pragma once
// The push button of the reading workspace: a white-to-blue gradient in a
// rounded dark-blue border, an orange frame and yellow caption while the
// mouse is over it, the gradient upside down while pressed, and only a grey
// caption when disabled. Its palette is fixed; the system colours are ignored.
#include <QColor>
#include <QPushButton>

class QEnterEvent;
class QMouseEvent;

class CXPButton : public QPushButton {
  Q_OBJECT
public:
  explicit CXPButton(const QString& caption, QWidget* parent = nullptr);
  ~CXPButton() override;

  // 1 while the mouse is over the button; cleared by a pressed or disabled paint.
  int hovering = 0;
  QColor borderColor{0, 64, 128};
  QColor hoverColor{255, 120, 80};
  QColor hoverTextColor{255, 255, 0};
  QColor normalTextColor{0, 0, 0};
  QColor pressedTextColor{255, 255, 0};
  QColor lightEdgeColor{230, 230, 230};
  QColor darkEdgeColor{128, 128, 128};
  QColor gradientLightColor{255, 255, 255};
  QColor gradientDarkColor{0, 128, 255};

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void MarkHovering();
  // Set when the hot look begins; the next leave clears it and repaints once.
  bool leaveTracked = false;
};

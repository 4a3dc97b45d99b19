#pragma once
// Follows the mouse over one widget so that entering it and leaving it cause
// one repaint each and moving inside it causes none.
#include <cstdint>

class QWidget;

struct HoverTracker {
  QWidget* window = nullptr;         // the widget whose hover state this is
  QWidget* trackedWindow = nullptr;  // the widget a leave was last awaited for
  std::uint8_t options = 0;          // bit 0: repaint whenever the hover state changes
  bool hovering = false;

  void MouseMoved();
  void MouseLeft();
};

#include "controls/hover_tracker.h"

#include <QWidget>

namespace {

constexpr std::uint8_t kRepaintOnChange = 0x1;

void Repaint(const HoverTracker& tracker) {
  if ((tracker.options & kRepaintOnChange) != 0 && tracker.window != nullptr)
    tracker.window->update();
}

}  // namespace

// Qt sends the widget its leave event by itself; remembering the widget here
// stands for asking the window system for that one notification.
void HoverTracker::MouseMoved() {
  if (hovering) return;
  hovering = true;
  Repaint(*this);
  trackedWindow = window;
}

void HoverTracker::MouseLeft() {
  if (trackedWindow != window) return;
  hovering = false;
  Repaint(*this);
}

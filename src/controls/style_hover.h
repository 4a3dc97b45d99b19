#pragma once
// Owner-drawn buttons follow their own hover state. Styles mark push buttons
// for hover events and repaint them on every hover change, which would only
// double the buttons' own repaints; this turns that off once the style is set.
class QEvent;
class QWidget;

void KeepStyleHoverOff(QWidget& widget, const QEvent& event);

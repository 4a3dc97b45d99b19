/*
 * Clears the widget's hover attribute whenever a polish or style change event is passed in.
 */
#include "controls/style_hover.h"

#include <QEvent>
#include <QWidget>

void KeepStyleHoverOff(QWidget& widget, const QEvent& event) {
  const QEvent::Type type = event.type();
  if (type == QEvent::Polish || type == QEvent::StyleChange)
    widget.setAttribute(Qt::WA_Hover, false);
}

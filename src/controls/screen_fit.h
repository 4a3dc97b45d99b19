#pragma once
// Windows keep to the screen they open on, at any scale factor and on
// small screens: a window larger than the work area is cut to it (its
// contents then scroll or shrink), and its place is moved into it. Sizes
// are outer sizes (with the frame the window manager adds) unless named
// client sizes.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the window manager puts around a window, measured on the window
// itself or, before it is shown, on its parent's top-level window; empty
// when neither is shown (or there is no window manager).
QSize WindowFrame(const QWidget* window);

// The work area of the screen the window (or its parent) is on; the
// primary screen's when it has none yet.
QRect WorkAreaOf(const QWidget* window);

// The client size for a window that would be `outer` large: cut to the
// work area, then less the frame.
QSize FittedClientSize(const QSize& outer, const QSize& frame, const QRect& workArea);

// A top-left corner moved into the work area as far as the window fits;
// off the right or bottom edge first, so a window larger than the work area
// keeps its caption on screen at the top left.
QPoint KeptInside(const QPoint& topLeft, const QSize& outer, const QRect& workArea);

#pragma once

class QWidget;

// Moves a normal window, frame included, wholly into its screen's available area, the top left
// first so that the title bar stays in reach; a window that fits only without its frame (a size
// saved while it was maximised fills the screen) shrinks by the frame. A maximised window is left
// to the window manager.
void moveIntoScreen(QWidget &window);

// moveIntoScreen again once the window manager has framed the shown window: the frame comes some
// moments after the window is shown, and a window fitted before that may still reach past the
// screen's edge. Without a frame within a few seconds (no window manager) nothing more is done.
void moveIntoScreenOnceFramed(QWidget &window);

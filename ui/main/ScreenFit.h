#pragma once

class QWidget;

// Moves the window, frame included, wholly into its screen's available area as far as its size allows;
// the top left first, so that the title bar stays in reach. A size restored after the window was
// maximised fills the screen while the window still sits where its design size was centred.
void moveIntoScreen(QWidget &window);

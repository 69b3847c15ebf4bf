#pragma once

class QPushButton;

// The width a push button needs to show its picture and whole caption inside the style's frame
// and margins. Unlike its size hint it leaves out the minimum width some styles like buttons to
// have, so a design width that holds the caption stays as it is.
int captionWidth(const QPushButton &button);

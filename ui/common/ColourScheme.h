#pragma once

class QPalette;

// Whether the palette is a dark colour scheme: its text lighter than the base it is written on. The
// controls the program paints keep their designed colours on a light scheme and take the palette's
// own colours on a dark one, so that nothing is drawn light on light.
bool isDarkScheme(const QPalette &palette);

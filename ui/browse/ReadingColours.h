#pragma once

#include "core/pages/ReadingPage.h"

class QPalette;

// The reading page's colours for a palette: its own base and text, a warm accent that reads on a
// light as on a dark base.
ReadingColours readingColours(const QPalette &palette);

#pragma once

class QComboBox;

// The screen's typefaces into the font name box, sorted.
void FillFontList(QComboBox &fontNameBox);

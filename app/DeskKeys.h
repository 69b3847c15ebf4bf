#pragma once

#include <QList>

class QWidget;
class TForm1;
class TForm2;

// The program's keys: Ctrl+F search, Ctrl+N new recipe, Ctrl+S save, Ctrl+P print, Ctrl+E export,
// Ctrl+I import, Ctrl+Q close, F1 About on the main window; Esc closes the search window and every
// other side window; Tab leaves the multi-line fields instead of typing a tab and goes through each tab
// in reading order; Alt+letter presses a button of the tab in front or focuses a label's field.
void installDeskKeys(TForm1 &main, TForm2 &search, const QList<QWidget *> &sideWindows);

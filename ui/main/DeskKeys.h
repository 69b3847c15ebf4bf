#pragma once

#include <QList>

class QWidget;
class MainWindow;
class SearchWindow;

// The program's keys: Ctrl+F search, Ctrl+N new recipe, Ctrl+S save, Ctrl+P print, Ctrl+E export,
// Ctrl+I import, Ctrl+Q close, F1 About on the main window; Esc closes the search window and every
// other side window; Tab leaves the multi-line fields instead of typing a tab and goes through each tab
// in reading order; Alt+letter presses a button of the tab in front or focuses a label's field.
void installDeskKeys(MainWindow &main, SearchWindow &search, const QList<QWidget *> &sideWindows);

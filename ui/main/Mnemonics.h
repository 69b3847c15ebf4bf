#pragma once

#include <QList>
#include <QStringList>

class QComboBox;
class QTabWidget;

// Each caption's mnemonic as a position in it: the first letter A to Z starting one of its words that
// no earlier caption took, else any such letter of it; -1 when none is free.
QList<int> pickMnemonics(const QStringList &captions);

// Alt+letter on each tab for its captioned buttons and its labels with a field beside them, unique
// within the tab and chosen again in the language the language box switches to. The captions keep
// their texts: the letter is only underlined where they are painted.
void installMnemonics(QTabWidget &pages, QComboBox &languageBox);

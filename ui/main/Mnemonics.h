#pragma once

#include <QList>
#include <QStringList>

#include <utility>

class QComboBox;
class QLabel;
class QTabWidget;
class QWidget;

// Each caption's mnemonic as a position in it: the first letter A to Z starting one of its words that
// no earlier caption took, else any such letter of it; -1 when none is free.
QList<int> pickMnemonics(const QStringList &captions);

// Alt+letter on each tab for its captioned buttons and its labels with a field beside them (each label
// then focuses the field it is paired with), unique within the tab and chosen again in the language
// the language box switches to. The captions keep their texts: the letter is only underlined where
// they are painted.
void installMnemonics(QTabWidget &pages, QComboBox &languageBox,
                      const QList<std::pair<QLabel *, QWidget *>> &labelFields);

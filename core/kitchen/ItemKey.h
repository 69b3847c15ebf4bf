#pragma once

#include "core/common/Language.h"

#include <QString>
#include <QStringView>

// What makes two items the same on a shopping list: the words without letter case and with simple
// plurals folded in the line's language ("Zwiebeln" as "Zwiebel", "eggs" as "egg").
QString itemKey(QStringView item, Language language);

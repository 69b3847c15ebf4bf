#pragma once

#include "core/serve/HouseholdList.h"
#include "core/serve/RecipePages.h"

#include <QByteArray>
#include <QDate>
#include <QList>

class CalendarItems;

// "/list": one line per item with its tick box, the recipes' separators as rules, "Remove ticked".
QByteArray listPage(const PageLanguage &in, const QList<HouseholdList::Line> &lines);
// "/plan": the dishes planned for the week of `today` and the week after, each linking to its recipe
// when the collection has one of that name.
QByteArray planPage(const PageLanguage &in, CollectionSnapshot &collection, const CalendarItems &items,
                    QDate today);

/*
 * Renders the list page and the plan page as HTML bodies, each wrapped by framedPage. listPage
 * turns each non-blank list line into a small POST form to /list/tick. The form carries the line's
 * index, its text and the state to switch to, which is what setTicked checks against. planPage
 * walks the days of the current week and the next one and lists each planned dish. A dish links to
 * its recipe when the collection finds a recipe of that name.
 */
#include "core/serve/HouseholdPages.h"

#include "core/planner/CalendarGeometry.h"
#include "core/serve/PageFrame.h"
#include "core/serve/ServedCollection.h"

#include <QLocale>

QByteArray listPage(const PageLanguage &in, const QList<HouseholdList::Line> &lines)
{
    const ServeWords &words = in.words;
    QString items;
    bool anyItem = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i].text;
        // Blank lines are skipped, but i still counts them, so the posted index matches the line's
        // place in the whole list.
        if (line.trimmed().isEmpty())
            continue;
        // A line of eight dashes, the separator that recipeBlockFor writes, becomes a rule and not
        // an item to tick.
        if (line.trimmed() == QLatin1String("--------")) {
            items += QStringLiteral("<li class=\"rule\" role=\"separator\"></li>");
            continue;
        }
        // Only real items count, so a list of blanks and separators still shows the empty message.
        // Each form posts the opposite of the line's state: "0" for a ticked line and "1" for an
        // unticked one.
        anyItem = true;
        // Each tick is a form of its own, so that it works without the script too.
        items += QStringLiteral("<li><form method=\"post\" action=\"/list/tick\">"
                                "<input type=\"hidden\" name=\"line\" value=\"%1\">"
                                "<input type=\"hidden\" name=\"text\" value=\"%2\">"
                                "<input type=\"hidden\" name=\"ticked\" value=\"%3\">"
                                "<label><input type=\"checkbox\" class=\"tick\"%4> <span>%5</span></label>"
                                "<button type=\"submit\" class=\"save-tick\">%6</button></form></li>")
                     .arg(QString::number(i), text(line),
                          lines[i].ticked ? QStringLiteral("0") : QStringLiteral("1"),
                          lines[i].ticked ? QStringLiteral(" checked") : QString(), text(line),
                          QStringLiteral("✓"));
    }
    QString body = QStringLiteral("<h1>%1</h1>").arg(text(words.list));
    if (!anyItem) {
        body += QStringLiteral("<p>%1</p>").arg(text(words.listEmpty));
    } else {
        body +=
            QStringLiteral("<p class=\"hint\">%1</p><ul class=\"list\" id=\"list\">%2</ul>"
                           "<form method=\"post\" action=\"/list/remove\">"
                           "<button type=\"submit\" class=\"wide\" id=\"remove-ticked\">%3</button></form>")
                .arg(text(words.tickHint), items, text(words.removeTicked));
    }
    return framedPage(words, words.list, Section::List, body);
}

QByteArray planPage(const PageLanguage &in, CollectionSnapshot &collection, const CalendarItems &items,
                    QDate today)
{
    const ServeWords &words = in.words;
    const QLocale locale(in.language == Language::German ? QLocale::German : QLocale::English);
    // dayOfWeek is 1 for Monday. A Wednesday (3) steps back 2 days to its Monday, and a Monday
    // stays where it is.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QString weeks; // side by side where there is room
    bool anything = false;
    for (int week = 0; week < 2; ++week) {
        const QDate first = monday.addDays(7 * week);
        QString days;
        for (QDate day = first; day <= first.addDays(6); day = day.addDays(1)) {
            const QList<int> planned = items.itemsOn(day);
            if (planned.isEmpty())
                continue;
            days += QStringLiteral("<li%1><span class=\"day\">%2</span><ul>")
                        .arg(day == today ? QStringLiteral(" class=\"today\"") : QString(),
                             text(locale.toString(day, words.dayFormat)));
            for (int index : planned) {
                // value() gives an empty name, not a failure, when index + 1 lies past the end of
                // the calendar lines.
                const QByteArray dish = items.lines().value(index + 1);
                days += collection.find(dish) ? QStringLiteral("<li><a href=\"/recipe?name=%1\">%2</a></li>")
                                                    .arg(urlPart(dish), text(dish))
                                              : QStringLiteral("<li>%1</li>").arg(text(dish));
            }
            days += QStringLiteral("</ul></li>");
        }
        // A week with no planned day gets no section at all, so next week can show on its own.
        if (days.isEmpty())
            continue;
        anything = true;
        weeks += QStringLiteral("<section class=\"week\"><h2>%1</h2><ul class=\"plan\">%2</ul></section>")
                     .arg(text(week == 0 ? words.thisWeek : words.nextWeek), days);
    }
    QString body = QStringLiteral("<h1>%1</h1>").arg(text(words.plan));
    // The empty-plan message replaces the weeks only when both weeks are empty.
    body += anything ? QStringLiteral("<div class=\"weeks\">%1</div>").arg(weeks)
                     : QStringLiteral("<p>%1</p>").arg(text(words.planEmpty));
    return framedPage(words, words.plan, Section::Plan, body);
}

#pragma once

#include "core/common/Language.h"

#include <QDate>
#include <QDialog>
#include <QLocale>

#include <utility>

class QCalendarWidget;

// Asks for the first and last day whose planned dishes go to the shopping list; it can be cancelled.
class PlanRangeDialog : public QDialog {
    Q_OBJECT
public:
    // The calendars name months and days in the locale and start their weeks on Monday.
    PlanRangeDialog(Language language, const QLocale &locale, QDate first, QDate last,
                    QWidget *parent = nullptr);

    // The days chosen, the earlier one first whichever calendar holds it.
    QDate firstDay() const;
    QDate lastDay() const;

private:
    QCalendarWidget *m_fromCalendar;
    QCalendarWidget *m_toCalendar;
};

// The days first proposed: today and the six after it, since the days gone by are eaten already.
std::pair<QDate, QDate> comingWeek(QDate today);

/*
 * Asks for a range of days with two Monday-first calendars, From and To, and Add and Cancel
 * buttons. The window title, labels and buttons are translated for the kitchen language through
 * MessagesIn, while the calendars use the given locale for their month and day names. firstDay and
 * lastDay put the two chosen days in order whichever calendar holds which, and comingWeek supplies
 * the span proposed at first.
 */
#include "ui/planner/PlanRangeDialog.h"

#include "core/common/InterfaceLanguage.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

PlanRangeDialog::PlanRangeDialog(Language language, const QLocale &locale, QDate first, QDate last,
                                 QWidget *parent)
    : QDialog(parent), m_fromCalendar(new QCalendarWidget(this)), m_toCalendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("PlanRangeDialog"));
    const MessagesIn messages(language);
    setWindowTitle(messages.translate("PlanRangeDialog", "Dishes to the shopping list"));
    setLocale(locale); // before the first weekday, which a new locale would reset

    // Each calendar is paired with its starting day so both get the same setup in one loop.
    const std::pair<QCalendarWidget *, QDate> calendars[] = {{m_fromCalendar, first}, {m_toCalendar, last}};
    m_fromCalendar->setObjectName(QStringLiteral("PlanFromCalendar"));
    m_toCalendar->setObjectName(QStringLiteral("PlanToCalendar"));
    for (const auto &[calendar, day] : calendars) {
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setSelectedDate(day);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *accept =
        buttons->addButton(messages.translate("PlanRangeDialog", "Add"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("PlanRangeAccept"));
    // Enter triggers Add.
    accept->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(messages.translate("PlanRangeDialog", "Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("PlanRangeCancel"));
    // Only Add accepts; Cancel and closing the window reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(messages.translate("PlanRangeDialog", "From"), this), 0, 0);
    layout->addWidget(new QLabel(messages.translate("PlanRangeDialog", "To"), this), 0, 1);
    layout->addWidget(m_fromCalendar, 1, 0);
    layout->addWidget(m_toCalendar, 1, 1);
    // The button box spans both calendar columns.
    layout->addWidget(buttons, 2, 0, 1, 2);
}

QDate PlanRangeDialog::firstDay() const
{
    // From 10 May and To 3 May give firstDay 3 May and lastDay 10 May.
    return std::min(m_fromCalendar->selectedDate(), m_toCalendar->selectedDate());
}

QDate PlanRangeDialog::lastDay() const
{
    return std::max(m_fromCalendar->selectedDate(), m_toCalendar->selectedDate());
}

std::pair<QDate, QDate> comingWeek(QDate today)
{
    // Today 1 May gives 1 May to 7 May.
    return {today, today.addDays(6)};
}

#pragma once

#include <QStringList>
#include <QWidget>

class MonthCalendar;

// Above the month calendar: the month and year, and the weekday names over the calendar's columns,
// in the calendar's language.
class MonthHeading : public QWidget {
public:
    MonthHeading(MonthCalendar &calendar, QWidget *parent);

    QString monthText() const;        // "March 2024", "März 2024"
    QStringList weekdayNames() const; // Monday first, as the columns run

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int lineHeight() const;

    MonthCalendar &m_calendar;
};

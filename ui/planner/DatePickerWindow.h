#pragma once

#include <QDate>
#include <QDialog>

struct AppContext;
class QCalendarWidget;
class QPushButton;

// The date dialog: a month calendar and a button; closing it in any way confirms the day shown.
class DatePickerWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatePickerWindow(AppContext &context, QWidget *parent = nullptr);

    QDate selectedDate() const; // the whole day chosen; it stays chosen for the next use
    void centreOn(const QWidget &window);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_saveButton;
    AppContext &m_context;
};

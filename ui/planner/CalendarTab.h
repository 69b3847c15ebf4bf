#pragma once

#include "core/common/Language.h"
#include "core/planner/CalendarFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QWidget>

struct AppContext;
class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class DatePickerWindow;
class MonthCalendar;

// The "Kalender" tab: the dish calendar. Its items are "Cal.dat", three lines per planned dish.
class CalendarTab : public QWidget {
    Q_OBJECT
public:
    explicit CalendarTab(AppContext &context, QWidget *parent = nullptr);

    void loadItems(); // "Cal.dat" into the calendar's items
    void setMonth(const QDateTime &month);
    void setDateStyle(int style);
    void setDateDialog(DatePickerWindow &dialog);
    void setKitchenLanguage(Language language); // of the plan-to-list button and its range dialog

    // Puts the recipe on the day chosen in the date dialog and writes "Cal.dat".
    void planDish(QByteArrayView name);

    MonthCalendar *calendar() const { return m_calendar; }
    int CalendarMenuIndex() const { return m_calendarMenuIndex; }

    void chooseMonth(); // through the date picker
    // A right click on a dish opens the popup menu for it.
    void showDishMenu(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void deleteChosenDish();                         // the dish the popup menu was opened on
    void openDish(bool item, QDate date, int index); // a double click on a dish asks for its recipe
    // Asks for a range of days (today and the six after it by default) and requests the recipes of the dishes
    // planned in it for the shopping list, in date order; dishes whose recipe is gone are named in one
    // message.
    void planToShoppingList();

Q_SIGNALS:
    void openRecipeRequested(QByteArray name);           // a planned dish was double-clicked
    void shoppingListRequested(QList<QByteArray> names); // these recipes go to the shopping list, in order

protected:
    void changeEvent(QEvent *event) override;

private:
    QDate askDate();
    void replaceItems(QList<QByteArray> items); // shows them and writes "Cal.dat"

    AppContext &m_context;
    CalendarFile m_file;
    DatePickerWindow *m_dateDialog = nullptr;
    QToolButton *m_dateButton;
    QToolButton *m_planToListButton;
    Language m_language = Language::English;
    MonthCalendar *m_calendar;
    QMenu *m_popup;
    QAction *m_deleteAction;
    QStatusBar *m_statusBar; // tells what the tab's actions did
    int m_calendarMenuIndex = -1;
};

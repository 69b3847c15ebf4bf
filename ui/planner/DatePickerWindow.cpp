/*
 * A date dialog: a Monday-first calendar over a strip holding one Save button that accepts the
 * dialog. The calendar starts on the platform clock's today and keeps its selection between
 * showings, so selectedDate reads whatever day is left chosen once the dialog closes. changeEvent
 * puts Monday back after a locale change, showEvent widens the button to fit its caption, and
 * centreOn places the dialog over a given window.
 */
#include "ui/planner/DatePickerWindow.h"

#include "ui/common/AppContext.h"
#include "ui/common/CaptionWidth.h"
#include "ui/common/Platform.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kButtonWidth = 68;

} // namespace

DatePickerWindow::DatePickerWindow(AppContext &context, QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this)), m_saveButton(nullptr), m_context(context)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Date"));
    resize(486, 315);

    m_calendar->setObjectName(QStringLiteral("TntMonthCalendar1"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    // Today comes from the context's platform clock rather than the system clock.
    m_calendar->setSelectedDate(m_context.platform.now().date());

    auto *strip = new QWidget(this);
    strip->setFixedHeight(33);
    m_saveButton = new QPushButton(QStringLiteral("Save"), strip);
    m_saveButton->setObjectName(QStringLiteral("TntBitBtn1"));
    // The button sits in the strip by fixed geometry, not in a layout, so nothing else sizes it;
    // showEvent may widen it from this width.
    m_saveButton->setGeometry(13, 4, kButtonWidth, 26);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the calendar all the spare height, while the strip keeps its fixed 33
    // pixels.
    layout->addWidget(m_calendar, 1);
    layout->addWidget(strip);
}

void DatePickerWindow::changeEvent(QEvent *event)
{
    // A new locale brings its own first weekday into the calendar; the week stays Monday first.
    if (event->type() == QEvent::LocaleChange)
        m_calendar->setFirstDayOfWeek(Qt::Monday);
    QDialog::changeEvent(event);
}

void DatePickerWindow::showEvent(QShowEvent *event)
{
    // The design width, or what the caption of the chosen language needs.
    m_saveButton->resize(std::max(kButtonWidth, captionWidth(*m_saveButton)), m_saveButton->height());
    QDialog::showEvent(event);
}

QDate DatePickerWindow::selectedDate() const
{
    return m_calendar->selectedDate();
}

void DatePickerWindow::centreOn(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    // Uses the dialog's current size, so it centres correctly only after resizing: a window frame
    // centred on (500,400) and a 486×315 dialog give the top-left corner (257,243).
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

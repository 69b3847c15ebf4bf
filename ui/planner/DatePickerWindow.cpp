#include "ui/planner/DatePickerWindow.h"

#include "ui/common/CaptionWidth.h"
#include "ui/common/Platform.h"
#include "ui/common/AppContext.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kButtonWidth = 68;

} // namespace

DatePickerWindow::DatePickerWindow(AppContext &context, QWidget *parent)
    : QDialog(parent), TntMonthCalendar1(new QCalendarWidget(this)), TntBitBtn1(nullptr), m_context(context)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Date"));
    resize(486, 315);

    TntMonthCalendar1->setObjectName(QStringLiteral("TntMonthCalendar1"));
    TntMonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    TntMonthCalendar1->setSelectedDate(m_context.platform.now().date());

    auto *strip = new QWidget(this);
    strip->setFixedHeight(33);
    TntBitBtn1 = new QPushButton(QStringLiteral("Save"), strip);
    TntBitBtn1->setObjectName(QStringLiteral("TntBitBtn1"));
    TntBitBtn1->setGeometry(13, 4, kButtonWidth, 26);
    TntBitBtn1->setDefault(true);
    connect(TntBitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TntMonthCalendar1, 1);
    layout->addWidget(strip);
}

void DatePickerWindow::changeEvent(QEvent *event)
{
    // A new locale brings its own first weekday into the calendar; the week stays Monday first.
    if (event->type() == QEvent::LocaleChange)
        TntMonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    QDialog::changeEvent(event);
}

void DatePickerWindow::showEvent(QShowEvent *event)
{
    // The design width, or what the caption of the chosen language needs.
    TntBitBtn1->resize(std::max(kButtonWidth, captionWidth(*TntBitBtn1)), TntBitBtn1->height());
    QDialog::showEvent(event);
}

QDate DatePickerWindow::selectedDate() const
{
    return TntMonthCalendar1->selectedDate();
}

void DatePickerWindow::centreOn(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

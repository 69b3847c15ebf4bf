#include "ui/about/InfoWindow.h"

#include "ui/about/Addresses.h"
#include "ui/about/Credits.h"
#include "ui/about/TextPanel.h"
#include "ui/common/ColourScheme.h"
#include "ui/common/Logo.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"
#include "ui/common/AppContext.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QColor kGrey(128, 128, 128);

void paintWith(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

InfoWindow::InfoWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), Panel1(named(new QFrame(this), "Panel1")),
      Image1(named(new QLabel(Panel1), "Image1")),
      Label5(named(new QLabel(QStringLiteral("Saffin 1.2"), this), "Label5")),
      TextPanel1(new TextPanel(this, QStringLiteral("TextPanel1"))),
      BitBtn1(named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1")),
      Label2(named(new QLabel(makerHomePage().toString(), this), "Label2"))
{
    setObjectName(QStringLiteral("TInfoForm"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(309, 456);
    setAutoFillBackground(true);

    Panel1->setGeometry(0, 0, width(), 121);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAutoFillBackground(true);
    auto *logoLayout = new QVBoxLayout(Panel1);
    logoLayout->setContentsMargins(1, 1, 1, 1);
    logoLayout->addWidget(Image1);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(saffinLogo().scaled(width() - 8, 121 - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    QFont titleFont = Label5->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    Label5->setFont(titleFont);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setGeometry(0, 133, width(), 32);

    TextPanel1->setGeometry(19, 176, 262, 193);
    TextPanel1->setBorderStyle(TextPanel::bsSingle);
    TextPanel1->BevelOuter = TextPanel::bvNone;
    TextPanel1->BevelInner = TextPanel::bvNone;
    TextPanel1->BiDi = TextPanel::bdRightToLeft;
    QFont creditFont(QStringLiteral("Arial"));
    creditFont.setPixelSize(11);
    TextPanel1->setTextFont(creditFont);
    TextPanel1->setInterval(40);
    TextPanel1->setStepSize(1);
    TextPanel1->setEnableTimer(true);
    TextPanel1->setTextAlignment(Qt::AlignHCenter);
    TextPanel1->setItems(creditLines());

    BitBtn1->setGeometry(120, 376, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);

    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, height() - 24, width(), 20);
    Label2->setCursor(Qt::PointingHandCursor);
    setUpColours();
    Label2->installEventFilter(this);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void InfoWindow::setUpColours()
{
    const QPalette scheme = QApplication::palette(this);
    const bool dark = isDarkScheme(scheme);
    paintWith(this, QPalette::Window, dark ? scheme.color(QPalette::Window) : kGrey);
    paintWith(Panel1, QPalette::Window, dark ? scheme.color(QPalette::Base) : QColor(Qt::white));
    for (QLabel *label : {Label5, Label2})
        paintWith(label, QPalette::WindowText, dark ? scheme.color(QPalette::WindowText) : QColor(Qt::white));
    TextPanel1->Color = dark ? scheme.color(QPalette::Base) : QColor(Qt::white);
    TextPanel1->TextColor = dark ? scheme.color(QPalette::Text) : QColor(Qt::black);
}

void InfoWindow::changeEvent(QEvent *event)
{
    // The colour scheme changed while the program runs; the window's own colours sent this one.
    if (event->type() == QEvent::PaletteChange && !m_settingColours) {
        m_settingColours = true;
        setUpColours();
        m_settingColours = false;
    }
    QWidget::changeEvent(event);
}

void InfoWindow::openMakerHomePage() { m_context.platform.openUrl(makerHomePage()); }

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        BitBtn1->click();
    else
        QWidget::keyPressEvent(event);
}

bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openMakerHomePage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Builds a fixed-size info window with absolute geometry: a framed logo at the top, a bold version
 * line, a scrolling credits panel, an OK button that hides the window and a clickable home page
 * line at the bottom. Colours come from setUpColours. changeEvent runs it again whenever the
 * palette changes, guarded by m_settingColours because setting the window's own palette raises a
 * palette change too. The home page label has no click signal, so the window filters its events
 * and opens the page through the context's platform when the left button is released.
 */
#include "ui/about/InfoWindow.h"

#include "ui/about/Addresses.h"
#include "ui/about/Credits.h"
#include "ui/about/TextPanel.h"
#include "ui/common/AppContext.h"
#include "ui/common/ColourScheme.h"
#include "ui/common/Logo.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"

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

// Copies the widget's palette, changes one role and sets it back, so the widget's other roles stay
// as they were.
void paintWith(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

InfoWindow::InfoWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_logoPanel(named(new QFrame(this), "Panel1")),
      m_logo(named(new QLabel(m_logoPanel), "Image1")),
      m_versionLabel(named(new QLabel(QStringLiteral("Saffin 1.2"), this), "Label5")),
      m_textPanel(new TextPanel(this, QStringLiteral("TextPanel1"))),
      m_okButton(named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1")),
      m_homePageLabel(named(new QLabel(makerHomePage().toString(), this), "Label2"))
{
    setObjectName(QStringLiteral("TInfoForm"));
    setWindowTitle(QStringLiteral("Info"));
    // The size is fixed before any child is placed, because the geometry below is computed from
    // width() and height(); the full-width children span 309 pixels.
    setFixedSize(309, 456);
    setAutoFillBackground(true);

    m_logoPanel->setGeometry(0, 0, width(), 121);
    m_logoPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_logoPanel->setAutoFillBackground(true);
    auto *logoLayout = new QVBoxLayout(m_logoPanel);
    logoLayout->setContentsMargins(1, 1, 1, 1);
    logoLayout->addWidget(m_logo);
    m_logo->setAlignment(Qt::AlignCenter);
    // The logo is scaled to the panel's size less 8 pixels each way and keeps its aspect ratio, so
    // it sits inside the margins and the box frame.
    m_logo->setPixmap(
        saffinLogo().scaled(width() - 8, 121 - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    QFont titleFont = m_versionLabel->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    m_versionLabel->setFont(titleFont);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setGeometry(0, 133, width(), 32);

    // The credits move one pixel every 40 milliseconds. Right-to-left BiDi mirrors left and right
    // alignment only under a right-to-left system locale, so the centred credits stay centred
    // either way.
    m_textPanel->setGeometry(19, 176, 262, 193);
    m_textPanel->setBorderStyle(TextPanel::bsSingle);
    m_textPanel->BevelOuter = TextPanel::bvNone;
    m_textPanel->BevelInner = TextPanel::bvNone;
    m_textPanel->BiDi = TextPanel::bdRightToLeft;
    QFont creditFont(QStringLiteral("Arial"));
    creditFont.setPixelSize(11);
    m_textPanel->setTextFont(creditFont);
    m_textPanel->setInterval(40);
    m_textPanel->setStepSize(1);
    m_textPanel->setEnableTimer(true);
    m_textPanel->setTextAlignment(Qt::AlignHCenter);
    m_textPanel->setItems(creditLines());

    m_okButton->setGeometry(120, 376, 75, 25);
    m_okButton->setDefault(true);
    // OK hides the window rather than closing or deleting it, so the same window can be shown
    // again.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);

    m_homePageLabel->setAlignment(Qt::AlignCenter);
    // The home page line is 20 pixels high and starts 24 pixels above the bottom: 456 - 24 = 432.
    m_homePageLabel->setGeometry(0, height() - 24, width(), 20);
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    setUpColours();
    m_homePageLabel->installEventFilter(this);

    // Centres the window on the primary screen's available area; with no primary screen it keeps
    // its position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void InfoWindow::setUpColours()
{
    // On a light scheme the designed colours apply: a grey window, a white logo panel, white
    // labels and black text on white credits. On a dark scheme each colour comes from the
    // application palette.
    const QPalette scheme = QApplication::palette(this);
    const bool dark = isDarkScheme(scheme);
    paintWith(this, QPalette::Window, dark ? scheme.color(QPalette::Window) : kGrey);
    paintWith(m_logoPanel, QPalette::Window, dark ? scheme.color(QPalette::Base) : QColor(Qt::white));
    for (QLabel *label : {m_versionLabel, m_homePageLabel})
        paintWith(label, QPalette::WindowText, dark ? scheme.color(QPalette::WindowText) : QColor(Qt::white));
    m_textPanel->Color = dark ? scheme.color(QPalette::Base) : QColor(Qt::white);
    m_textPanel->TextColor = dark ? scheme.color(QPalette::Text) : QColor(Qt::black);
}

void InfoWindow::changeEvent(QEvent *event)
{
    // The colour scheme changed while the program runs; the window's own colours sent this one.
    if (event->type() == QEvent::PaletteChange && !m_settingColours) {
        // The flag is raised before setUpColours so the palette changes it causes are not handled
        // again; the event still reaches QWidget::changeEvent afterwards.
        m_settingColours = true;
        setUpColours();
        m_settingColours = false;
    }
    QWidget::changeEvent(event);
}

void InfoWindow::openMakerHomePage()
{
    m_context.platform.openUrl(makerHomePage());
}

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click the OK button, which hides the window; other keys go to the base
    // class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_okButton->click();
    else
        QWidget::keyPressEvent(event);
}

bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the home page label is consumed. Presses, other buttons and
    // other objects' events go on to the base class.
    if (watched == m_homePageLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openMakerHomePage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

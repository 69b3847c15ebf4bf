/*
 * Runs a separate donation window: a read-only two-line appeal above a row of three buttons. Two
 * of the buttons open donation pages through the platform's openUrl, and the third only hides the
 * window. Each time the window is shown, it moves to centre on the visible main window.
 */
#include "ui/about/DonationWindow.h"

#include "ui/about/Addresses.h"
#include "ui/common/AppContext.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DonationWindow::DonationWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_message(named(new QPlainTextEdit(this), "Memo1")),
      m_buttonPanel(named(new QWidget(this), "Panel1")),
      m_payPalButton(named(new QPushButton(QStringLiteral("Paypal"), m_buttonPanel), "Button1")),
      m_wishListButton(named(new QPushButton(QStringLiteral("Amazon"), m_buttonPanel), "Button2")),
      m_closeButton(named(new QPushButton(QStringLiteral("Close"), m_buttonPanel), "Button3"))
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Donation"));
    resize(390, 204);

    m_message->setReadOnly(true);
    m_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // two lines, always in view
    m_message->setPlainText(
        QStringLiteral("Saffin is freeware, if you like the program or think it is useful to you, \n"
                       "please support me and the further development of Saffin. "));

    auto *buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(8, 6, 8, 6);
    for (QPushButton *button : {m_payPalButton, m_wishListButton, m_closeButton}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    // The stretch is inserted at index 2, before Close, which pushes Close to the right edge apart
    // from the two donation buttons.
    buttons->insertStretch(2);
    connect(m_payPalButton, &QPushButton::clicked, this, &DonationWindow::openDonationPage);
    connect(m_wishListButton, &QPushButton::clicked, this, &DonationWindow::openWishList);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    // With no margins or spacing, the text and the button panel fill the window edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_message);
    layout->addWidget(m_buttonPanel);
}

void DonationWindow::openDonationPage()
{
    m_context.platform.openUrl(paypalDonationPage());
}

void DonationWindow::openWishList()
{
    m_context.platform.openUrl(amazonWishList());
}

void DonationWindow::showEvent(QShowEvent *event)
{
    // Centred on the main window, wherever it stands now.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("TForm1") && window->isVisible()) {
            // Adding the difference of the two frame centres to pos centres the whole frame,
            // border and title bar included. For example, a main centre of (500,400) and an own
            // centre of (300,200) at pos (200,150) move it to (400,350).
            move(window->frameGeometry().center() - frameGeometry().center() + pos());
            break;
        }
    QWidget::showEvent(event);
}

/*
 * Shows the serving address as selectable text and as a QR code, together with an intro, a stop
 * hint and a new-key button whose click is passed on as newKeyRequested. Closing the window
 * accepts the close and emits closed. The words are English until setWordsLanguage is called with
 * another language.
 */
#include "ui/about/ServeWindow.h"

#include "core/serve/QrCode.h"
#include "core/serve/ServeWords.h"
#include "ui/common/Named.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kModulePixels = 6;
constexpr int kQuietModules = 4;

QPixmap pictureOf(const QrCode &code)
{
    // Each module is 6 pixels and a 4-module white border surrounds the code. A code of 21 modules
    // gives (21 + 8) * 6 = 174 pixels per side. Only dark modules are painted, onto the white
    // fill.
    const int side = (code.size + 2 * kQuietModules) * kModulePixels;
    QPixmap picture(side, side);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.dark(x, y))
                painter.fillRect((x + kQuietModules) * kModulePixels, (y + kQuietModules) * kModulePixels,
                                 kModulePixels, kModulePixels, Qt::black);
    return picture;
}

} // namespace

ServeWindow::ServeWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_intro(new QLabel(this)),
      m_address(named(new QLabel(this), "ServeAddressLabel")), m_code(named(new QLabel(this), "ServeQrCode")),
      m_stopHint(new QLabel(this)), m_newKey(named(new QPushButton(this), "ServeNewKeyButton"))
{
    setObjectName(QStringLiteral("ServeWindow"));
    m_intro->setWordWrap(true);
    m_stopHint->setWordWrap(true);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_address->setWordWrap(true);
    m_code->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_intro, m_address, m_code, m_stopHint, m_newKey})
        layout->addWidget(w);
    setWordsLanguage(Language::English);
    connect(m_newKey, &QPushButton::clicked, this, &ServeWindow::newKeyRequested);
}

void ServeWindow::showAddress(const QString &address)
{
    m_address->setText(address);
    // The QR code encodes the address's UTF-8 bytes, and it is set together with the text, so the
    // two show the same address.
    m_code->setPixmap(pictureOf(makeQrCode(address.toUtf8())));
}

void ServeWindow::setWordsLanguage(Language language)
{
    const ServeWords &words = serveWords(language);
    setWindowTitle(words.serveTitle);
    m_intro->setText(words.serveOpen);
    m_stopHint->setText(words.serveStop);
    m_newKey->setText(words.serveNewKey);
}

void ServeWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT closed();
}

/*
 * A framed banner that says why no exchange can be used and offers a button to set its address.
 * showState rebuilds the text and the button caption from the status and the current language. It
 * runs on construction, on every status change and on each setLanguage. The frame hides itself
 * whenever an address is set and no problem is recorded.
 */
#include "ui/online/ExchangeNotice.h"

#include "core/common/InterfaceLanguage.h"
#include "ui/online/ExchangeStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ExchangeNotice::ExchangeNotice(ExchangeStatus &status, const QString &name, QWidget *parent)
    : QFrame(parent), m_status(status), m_text(new QLabel(this)), m_button(new QPushButton(this))
{
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setWordWrap(true);
    // The text can be selected, so the address and the error can be copied.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_button->setObjectName(name + QStringLiteral("Button"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, &ExchangeNotice::settingRequested);
    connect(&m_status, &ExchangeStatus::changed, this, &ExchangeNotice::showState);
    showState();
}

void ExchangeNotice::setLanguage(Language language)
{
    m_language = language;
    showState();
}

void ExchangeNotice::showState()
{
    const MessagesIn messages(m_language);
    const QString kit = messages.translate(
        "ExchangeNotice",
        "A recipe exchange is a web server that offers recipes to download and takes the ones "
        "you upload; a household or club can run its own with the exchange kit "
        "(the README's section \"Running an exchange\" tells how).");
    // When an address is set and has no problem, neither branch runs and the label keeps its old
    // text; the frame is hidden below in that case.
    if (!m_status.isSet())
        m_text->setText(messages.translate("ExchangeNotice", "No recipe exchange is set.") +
                        QLatin1Char(' ') + kit);
    else if (!m_status.problem().isEmpty())
        m_text->setText(messages.translate("ExchangeNotice", "The recipe exchange at %1 does not answer: %2")
                            .arg(m_status.address(), m_status.problem()) +
                        QLatin1Char('\n') + kit);
    m_button->setText(messages.translate("ExchangeNotice", "Set the exchange address…"));
    // Shown when there is no address, or when there is one with a recorded problem; otherwise
    // hidden, so the online tabs show only their own content.
    setVisible(!m_status.isSet() || !m_status.problem().isEmpty());
}

/*
 * Puts a toolbar with Home and Back over an HTML view, and loads the community page lazily.
 * loadOnFirstVisit navigates only when the page control reaches kPageIndex and nothing was loaded
 * yet. Once setExchange is called, an ExchangeNotice sits between the toolbar and the view. Any
 * exchange change that leaves no problem clears the loaded flag, so the next visit loads again.
 * showHomePage opens a blank page when the exchange has no address, and otherwise the server root
 * plus a language folder.
 */
#include "ui/online/CommunityTab.h"

#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/HtmlView.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"
#include "ui/online/ExchangeNotice.h"
#include "ui/online/ExchangeStatus.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

CommunityTab::CommunityTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_toolBar(new QToolBar(this)), m_homeButton(new QToolButton),
      m_backButton(new QToolButton),
      m_view(context.platform.createHtmlView(this, QStringLiteral("EmbeddedWB2")))
{
    setObjectName(QStringLiteral("TntTabSheet2"));
    m_toolBar->setObjectName(QStringLiteral("TntToolBar5"));
    m_toolBar->setIconSize(QSize(24, 24));
    // Both buttons get the same icon size, flat look and 41×31 size, and join the toolbar in this
    // order, Home first.
    const std::pair<QToolButton *, ThemeIcon> buttons[] = {
        {m_homeButton, ThemeIcon::Home},
        {m_backButton, ThemeIcon::Back},
    };
    for (const auto &[button, icon] : buttons) {
        button->setIcon(themeIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setFixedSize(41, 31);
        m_toolBar->addWidget(button);
    }
    m_homeButton->setObjectName(QStringLiteral("TntToolButton22"));
    m_backButton->setObjectName(QStringLiteral("Back"));
    m_backButton->setToolTip(QStringLiteral("Back"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view->widget(), 1);

    const Platform &platform = context.platform;
    // Home goes through reportingErrors with the platform and this widget; Back calls goBack
    // directly, which handles its own exception.
    connect(m_homeButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &CommunityTab::showHomePage));
    connect(m_backButton, &QToolButton::clicked, this, [this] { goBack(); });
}

void CommunityTab::loadOnFirstVisit(int currentIndex)
{
    if (currentIndex != kPageIndex || m_communityLoaded)
        return;
    m_communityLoaded = true;
    showHomePage();
}

void CommunityTab::setExchange(ExchangeStatus &exchange)
{
    m_exchange = &exchange;
    m_notice = new ExchangeNotice(exchange, QStringLiteral("CommunityExchangeNotice"), this);
    // Index 1 puts the notice between the toolbar at 0 and the view, which moves to 2; the cast
    // relies on the constructor's layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_notice);
    connect(m_notice, &ExchangeNotice::settingRequested, this, &CommunityTab::exchangeSettingRequested);
    // A new address shows its own pages the next time the tab is opened.
    connect(m_exchange, &ExchangeStatus::changed, this, [this] {
        if (m_exchange->problem().isEmpty())
            m_communityLoaded = false;
    });
}

void CommunityTab::setWordsLanguage(Language language)
{
    if (m_notice)
        m_notice->setLanguage(language);
}

void CommunityTab::showHomePage()
{
    if (m_exchange && !m_exchange->isSet()) {
        m_view->navigate(QStringLiteral("about:blank")); // the notice above says why
        return;
    }
    const QString language = m_language ? m_language() : QStringLiteral("English");
    m_view->navigate(m_context.platform.serverRoot + QStringLiteral("Saffin/") + language);
}

void CommunityTab::goBack()
{
    // Any std::exception from the view's goBack is swallowed, so Back on the first page does
    // nothing instead of reaching the user.
    try {
        m_view->goBack();
    } catch (const std::exception &) {
        // No earlier page: going back simply does nothing.
    }
}

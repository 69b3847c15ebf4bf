#pragma once

#include "core/common/Language.h"

#include <QString>
#include <QWidget>

#include <functional>

struct AppContext;
class ExchangeNotice;
class ExchangeStatus;
class HtmlView;
class QToolBar;
class QToolButton;

// The "Community" tab: the server's community page, loaded the first time the tab is opened.
class CommunityTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageIndex = 8;

    explicit CommunityTab(AppContext &context, QWidget *parent = nullptr);

    // "German" or "English", after the program's language.
    void setCommunityLanguage(std::function<QString()> language) { m_language = std::move(language); }

    // The exchange whose pages the tab shows; without one set the tab says so instead.
    void setExchange(ExchangeStatus &exchange);
    void setWordsLanguage(Language language); // of the exchange's notice
    void loadOnFirstVisit(int currentIndex);  // the main window's page control chose a page
    void showHomePage();                      // the community home page
    void goBack();

    HtmlView *view() const { return m_view; }

Q_SIGNALS:
    void exchangeSettingRequested(); // the user wants to set the exchange's address

private:
    AppContext &m_context;
    bool m_communityLoaded = false;
    std::function<QString()> m_language;
    ExchangeStatus *m_exchange = nullptr;
    ExchangeNotice *m_notice = nullptr;
    QToolBar *m_toolBar;
    QToolButton *m_homeButton;
    QToolButton *m_backButton;
    HtmlView *m_view;
};

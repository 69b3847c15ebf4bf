#pragma once

#include "core/common/Language.h"

#include <QByteArray>
#include <QWidget>

struct AppContext;
class CatalogueList;
class ExchangeNotice;
class ExchangeStatus;
class HttpClient;
class QAction;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;

// The "Rezepte online stellen" tab: own recipes the server does not offer yet, mailed to the
// catalogue maintainers as a zipped recipe package.
class UploadTab : public QWidget {
    Q_OBJECT
public:
    explicit UploadTab(AppContext &context, QWidget *parent = nullptr);

    // The run's HTTP client, the catalogue list and the exchange the update tab owns.
    void setOnline(HttpClient &http, CatalogueList &catalogueList, ExchangeStatus &exchange);

    void listUnofferedRecipes(); // own recipes the server's catalogue does not offer yet
    void openCurrentRecipe();
    void tickAll();
    void untickAll();
    void sendTickedRecipes(); // export and send
    bool SendUploadMail();    // false when there is no "Upload.zip" to send

    void setWordsLanguage(Language language); // the words of the transfers and the exchange's notice
    // The controls in the order they are read, for Tab to follow; a control not made yet is null.
    QList<QWidget *> readingOrder() const;

Q_SIGNALS:
    void openRecipeRequested(const QByteArray &name); // show it on the "Rezepte" tab
    void exchangeSettingRequested();                  // the user wants to set the exchange's address

private:
    void setAllChecked(bool checked);

    AppContext &m_context;
    HttpClient *m_http = nullptr;
    CatalogueList *m_catalogueList = nullptr;
    ExchangeStatus *m_exchange = nullptr;
    ExchangeNotice *m_notice = nullptr;
    Language m_language = Language::English;

    QToolBar *m_toolBar;
    QToolButton *m_refreshButton;
    QToolButton *m_sendButton;
    QListWidget *m_recipeList;
    QMenu *m_popup;
    QAction *m_markAllAction;
    QAction *m_markNoneAction;
};

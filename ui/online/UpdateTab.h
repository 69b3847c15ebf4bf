#pragma once

#include "core/online/Catalogue.h"
#include "core/online/HttpClient.h"
#include "core/online/PackageImport.h"
#include "ui/online/ExchangeStatus.h"

#include <QWidget>

#include <memory>

struct AppContext;
class LanguageBox;
class QAction;
class ExchangeNotice;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;

// The "Datenbank updaten" tab: fetching the server catalogue and importing chosen recipes.
// It owns the run's HTTP client and the catalogue list, which the upload tab shares.
class UpdateTab : public QWidget {
    Q_OBJECT
public:
    explicit UpdateTab(AppContext &context, QWidget *parent = nullptr);

    HttpClient &httpClient() { return m_http; }
    CatalogueList &catalogueList() { return m_catalogueList; }
    PackageImporter &importer() { return m_importer; }
    ExchangeStatus &exchange() { return m_exchange; }

    void fetchCatalogue();  // fetch and list
    void applyDimension();  // refill the value list, all ticked, then filter
    void filterListing();   // by language, dimension and ticked values
    void toggleAllValues(); // all values ticked, or none, then filter
    void tickAll();         // every listed recipe
    void untickAll();
    void sortByColumn(int column); // a second click on the same column turns the order round
    void forgetDeletedRecipes();
    void addTickedRecipes(); // to the store, then the list is fetched again
    // The address typed in ExchangeAddressEdit: an empty one sets none; another is taken once its
    // catalogue could be fetched, which is then listed.
    void applyExchangeAddress();
    void showExchangeAddress(); // ExchangeAddressEdit shows the address in use
    void focusExchangeAddress();

    void setWordsLanguage(Language language); // the words of the transfers
    QComboBox *dimensionBox() const { return m_dimensionBox; }
    QComboBox *languageBox() const;
    // The controls in the order they are read, for Tab to follow; a control not made yet is null.
    QList<QWidget *> readingOrder() const;

    int SortColumn = 0;
    bool SortAscending = true;
    int LastClickedColumn = 0;

Q_SIGNALS:
    void recipesChanged(); // the store got recipes: both recipe lists must be refreshed
    void exchangeAddressChosen(const QString &address); // to be remembered; empty: none

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitButtonColumn();
    void showListing(const ListingRule &rule);
    void sortList();
    void setAllChecked(bool checked);
    void importTicked(int maximum);

    AppContext &m_context;
    Language m_language = Language::English;
    ExchangeStatus m_exchange;
    HttpClient m_http;
    CatalogueList m_catalogueList;
    PackageImporter m_importer;

    QWidget *m_leftPanel = nullptr;
    QWidget *m_buttonColumn = nullptr;
    QComboBox *m_dimensionBox;
    QPushButton *m_toggleAllButton;
    QListWidget *m_valueList;
    LanguageBox *m_languageBox;
    QPushButton *m_fetchButton;
    QPushButton *m_addButton;
    QPushButton *m_showDeletedButton;
    QTreeWidget *m_offerList;
    QMenu *m_offerPopup;
    QAction *m_markAllAction;
    QAction *m_markNoneAction;
    QProgressBar *m_progressBar;
    QLabel *m_exchangeLabel;
    QLineEdit *m_exchangeEdit;
    QPushButton *m_exchangeButton;
    ExchangeNotice *m_notice = nullptr;
    QStatusBar *m_statusBar;
};

#include "ui/online/UpdateTab.h"

#include "ui/common/CaptionWidth.h"
#include "ui/common/LanguageBox.h"
#include "core/common/Error.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "core/common/TextEncoding.h"
#include "ui/common/ThemeIcons.h"
#include "ui/online/ExchangeNotice.h"
#include "core/common/InterfaceLanguage.h"
#include "core/online/CurlTransfer.h"
#include "ui/online/TransferProgress.h"
#include "ui/common/AppContext.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"

#include <QAction>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The user's locale as it is now, letter case significant; each text is keyed once.
QList<QTreeWidgetItem *> sortedItems(const QList<QTreeWidgetItem *> &items, int column, bool ascending)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::vector<std::pair<QCollatorSortKey, QTreeWidgetItem *>> keyed;
    keyed.reserve(size_t(items.size()));
    for (QTreeWidgetItem *item : items)
        keyed.emplace_back(collator.sortKey(item->text(column)), item);
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? a.first.compare(b.first) < 0 : b.first.compare(a.first) < 0;
    });
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(items.size());
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

// The design widths; a caption that needs more widens the buttons and their column.
constexpr int kButtonWidth = 176;
constexpr int kLeftPanelWidth = 194;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(kButtonWidth, height);
    return button;
}

} // namespace

UpdateTab::UpdateTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_exchange(context.platform), m_importer(m_http, context.store, context.dataDir),
      TntComboBox5(new QComboBox), SpeedButton2(new QPushButton), TntCheckListBox5(new QListWidget),
      TntComboBox6(new LanguageBox), TntBitBtn3(nullptr), BitBtn1(nullptr), TntBitBtn2(nullptr),
      TntListView1(new QTreeWidget), TntPopupMenu3(new QMenu(this)), TntMenuItem1(nullptr),
      TntMenuItem2(nullptr), ProgressBar1(new QProgressBar), m_exchangeLabel(new QLabel),
      m_exchangeEdit(new QLineEdit), m_exchangeButton(new QPushButton), m_statusBar(new QStatusBar)
{
    setObjectName(QStringLiteral("TntTabSheet7"));

    // Left column: the filter area over the language box and the three buttons.
    auto *filterArea = new QWidget;
    filterArea->setObjectName(QStringLiteral("TntPanel7"));
    auto *filterLayout = new QVBoxLayout(filterArea);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(0);
    TntComboBox5->setObjectName(QStringLiteral("TntComboBox5"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QString::fromUtf8("Alles/Nichts auswählen"));
    SpeedButton2->setFlat(true);
    SpeedButton2->setFixedHeight(17);
    TntCheckListBox5->setObjectName(QStringLiteral("TntCheckListBox5"));
    TntCheckListBox5->setUniformItemSizes(true);
    filterLayout->addWidget(TntComboBox5);
    filterLayout->addWidget(SpeedButton2);
    filterLayout->addWidget(TntCheckListBox5, 1);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(4, 4, 4, 4);
    lowerLayout->setSpacing(6);
    TntComboBox6->setObjectName(QStringLiteral("TntComboBox6"));
    TntBitBtn3 = makeButton(lower, "TntBitBtn3", QStringLiteral("Check for new recipes"), 26);
    BitBtn1 = makeButton(lower, "BitBtn1", QStringLiteral("Add to database"), 27);
    TntBitBtn2 = makeButton(lower, "TntBitBtn2", QString::fromUtf8("Gelöschte Rezepte anzeigen"), 26);
    TntBitBtn3->setIcon(themeIcon(ThemeIcon::Download));
    BitBtn1->setIcon(themeIcon(ThemeIcon::Add));
    TntBitBtn2->setIcon(themeIcon(ThemeIcon::Trash));
    lowerLayout->addWidget(TntComboBox6);
    for (QPushButton *button : {TntBitBtn3, BitBtn1, TntBitBtn2})
        lowerLayout->addWidget(button, 0, Qt::AlignHCenter);
    // The exchange's address, below the buttons that use it.
    m_exchangeLabel->setObjectName(QStringLiteral("ExchangeAddressLabel"));
    m_exchangeLabel->setWordWrap(true);
    m_exchangeLabel->setBuddy(m_exchangeEdit);
    m_exchangeEdit->setObjectName(QStringLiteral("ExchangeAddressEdit"));
    m_exchangeEdit->setClearButtonEnabled(true);
    m_exchangeButton->setObjectName(QStringLiteral("ExchangeAddressButton"));
    lowerLayout->addSpacing(10);
    lowerLayout->addWidget(m_exchangeLabel);
    lowerLayout->addWidget(m_exchangeEdit);
    lowerLayout->addWidget(m_exchangeButton, 0, Qt::AlignRight);
    lowerLayout->addStretch(1);
    m_buttonColumn = lower;
    // A new caption or font asks the column for a new layout: the buttons follow their texts.
    // Before the tab is first shown there is no layout to ask, so showing it measures them too.
    lower->installEventFilter(this);

    auto *leftSplitter = new QSplitter(Qt::Vertical);
    leftSplitter->setHandleWidth(1);
    leftSplitter->setChildrenCollapsible(false);
    leftSplitter->addWidget(filterArea);
    leftSplitter->addWidget(lower);
    leftSplitter->setSizes({160, 300});
    leftSplitter->setStretchFactor(1, 1);
    // A splitter sets its own size limits from its children, so the width sits on a plain panel.
    auto *leftPanel = new QWidget;
    leftPanel->setObjectName(QStringLiteral("TntPanel8"));
    leftPanel->setFixedWidth(kLeftPanelWidth);
    m_leftPanel = leftPanel;
    auto *leftLayout = new QVBoxLayout(leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(leftSplitter);

    // Right: the offered recipes over the progress bar.
    TntListView1->setObjectName(QStringLiteral("TntListView1"));
    TntListView1->setRootIsDecorated(false);
    TntListView1->setUniformRowHeights(true);
    TntListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Autor")});
    // The author takes what its longest entry needs, the name all the rest of the row.
    TntListView1->header()->setStretchLastSection(false);
    TntListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TntListView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    TntListView1->header()->setSectionsClickable(true);
    TntListView1->header()->setSortIndicatorShown(true);
    TntListView1->header()->setSortIndicator(0, Qt::AscendingOrder);
    TntListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    TntPopupMenu3->setObjectName(QStringLiteral("TntPopupMenu3"));
    TntMenuItem1 = TntPopupMenu3->addAction(QStringLiteral("Mark all"));
    TntMenuItem1->setObjectName(QStringLiteral("TntMenuItem1"));
    TntMenuItem2 = TntPopupMenu3->addAction(QStringLiteral("Mark none"));
    TntMenuItem2->setObjectName(QStringLiteral("TntMenuItem2"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_notice = new ExchangeNotice(m_exchange, QStringLiteral("UpdateExchangeNotice"), right);
    rightLayout->addWidget(m_notice);
    rightLayout->addWidget(TntListView1, 1);
    rightLayout->addWidget(ProgressBar1);
    m_statusBar->setObjectName(QStringLiteral("UpdateStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    rightLayout->addWidget(m_statusBar);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(leftPanel);
    layout->addWidget(right, 1);

    const Platform &platform = context.platform;
    auto guarded = [&platform](void (UpdateTab::*handler)(), UpdateTab *tab) {
        return [&platform, handler, tab] { runReportingErrors(platform, [&] { (tab->*handler)(); }); };
    };
    connect(TntBitBtn3, &QPushButton::clicked, this, guarded(&UpdateTab::fetchCatalogue, this));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(&UpdateTab::addTickedRecipes, this));
    connect(TntBitBtn2, &QPushButton::clicked, this, guarded(&UpdateTab::forgetDeletedRecipes, this));
    connect(SpeedButton2, &QPushButton::clicked, this, guarded(&UpdateTab::toggleAllValues, this));
    connect(TntComboBox5, &QComboBox::activated, this, guarded(&UpdateTab::applyDimension, this));
    connect(TntComboBox6, &QComboBox::activated, this, guarded(&UpdateTab::filterListing, this));
    connect(TntCheckListBox5, &QListWidget::itemChanged, this, guarded(&UpdateTab::filterListing, this));
    connect(TntMenuItem1, &QAction::triggered, this, guarded(&UpdateTab::tickAll, this));
    connect(TntMenuItem2, &QAction::triggered, this, guarded(&UpdateTab::untickAll, this));
    connect(TntListView1->header(), &QHeaderView::sectionClicked, this,
            [this, &platform](int column) { runReportingErrors(platform, [&] { sortByColumn(column); }); });
    connect(TntListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { TntPopupMenu3->popup(TntListView1->viewport()->mapToGlobal(at)); });
    connect(m_exchangeButton, &QPushButton::clicked, this, guarded(&UpdateTab::applyExchangeAddress, this));
    connect(m_exchangeEdit, &QLineEdit::returnPressed, this, guarded(&UpdateTab::applyExchangeAddress, this));
    connect(m_notice, &ExchangeNotice::settingRequested, this, &UpdateTab::focusExchangeAddress);
    setWordsLanguage(m_language);
    showExchangeAddress();
}

void UpdateTab::showExchangeAddress()
{
    m_exchangeEdit->setText(m_exchange.address());
}

void UpdateTab::focusExchangeAddress()
{
    m_exchangeEdit->setFocus(Qt::OtherFocusReason);
    m_exchangeEdit->selectAll();
}

void UpdateTab::applyExchangeAddress()
{
    const QString address = ExchangeStatus::normalised(m_exchangeEdit->text());
    const QString before = m_exchange.address();
    if (address.isEmpty()) {
        m_exchange.setAddress(address);
        m_catalogueList.clear();
        TntListView1->clear();
        showExchangeAddress();
        Q_EMIT exchangeAddressChosen(address);
        return;
    }
    m_exchange.setAddress(address);
    const auto keepBefore = [this, &before] {
        m_exchange.setAddress(before);
        showExchangeAddress();
    };
    QByteArray reply;
    try {
        reply = m_exchange.fetchCatalogue(this, m_http);
    } catch (const TransferCancelled &) {
        keepBefore(); // the user stopped the check: nothing changes
        return;
    } catch (const Error &error) {
        keepBefore();
        const MessagesIn messages(m_language);
        throw Error(messages.translate("UpdateTab", "No recipe exchange answers at %1:").arg(address) +
                    QLatin1Char('\n') + error.text() + QLatin1Char('\n') +
                    (before.isEmpty() ? messages.translate("UpdateTab", "No exchange is set, as before.")
                                      : messages.translate("UpdateTab", "The exchange stays %1.").arg(before)));
    }
    showExchangeAddress();
    Q_EMIT exchangeAddressChosen(address);
    m_catalogueList.setReply(reply);
    showListing({toAnsi(TntComboBox6->currentText()), std::nullopt, {}});
}

bool UpdateTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buttonColumn && m_leftPanel &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        fitButtonColumn();
    return QWidget::eventFilter(watched, event);
}

void UpdateTab::fitButtonColumn()
{
    const std::initializer_list<QPushButton *> buttons = {TntBitBtn3, BitBtn1, TntBitBtn2};
    int widest = kButtonWidth;
    for (QPushButton *button : buttons)
        widest = std::max(widest, captionWidth(*button));
    for (QPushButton *button : buttons)
        button->setFixedWidth(widest);
    // The design leaves the buttons the same room on both sides of the column.
    m_leftPanel->setFixedWidth(std::max(kLeftPanelWidth, widest + kLeftPanelWidth - kButtonWidth));
}

void UpdateTab::showListing(const ListingRule &rule)
{
    const Listing listing = listOffers(m_catalogueList, m_context.store, rule);
    QList<QTreeWidgetItem *> items;
    items.reserve(listing.entries.size());
    for (const CatalogueEntry &entry : listing.entries) {
        auto *item = new QTreeWidgetItem({QString::fromUtf8(entry.name), QString::fromUtf8(entry.author)});
        item->setCheckState(0, Qt::Checked);
        items.append(item);
    }
    // A listing cut short by a damaged catalogue stays in catalogue order.
    if (listing.error.isEmpty()) {
        SortColumn = 0;
        SortAscending = true;
        items = sortedItems(items, SortColumn, SortAscending);
        TntListView1->header()->setSortIndicator(SortColumn, Qt::AscendingOrder);
    }
    TntListView1->setUpdatesEnabled(false);
    TntListView1->clear();
    TntListView1->addTopLevelItems(items);
    TntListView1->setUpdatesEnabled(true);
    if (!listing.error.isEmpty())
        throw Error(listing.error);
}

void UpdateTab::sortList()
{
    const bool updates = TntListView1->updatesEnabled();
    TntListView1->setUpdatesEnabled(false);
    TntListView1->addTopLevelItems(
        sortedItems(TntListView1->invisibleRootItem()->takeChildren(), SortColumn, SortAscending));
    TntListView1->header()->setSortIndicator(SortColumn,
                                             SortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    TntListView1->setUpdatesEnabled(updates);
}

void UpdateTab::setWordsLanguage(Language language)
{
    m_language = language;
    m_http.setLanguage(language);
    m_notice->setLanguage(language);
    const MessagesIn messages(language);
    m_exchangeLabel->setText(messages.translate("UpdateTab", "Recipe exchange (web address):"));
    m_exchangeEdit->setPlaceholderText(messages.translate("UpdateTab", "none set"));
    m_exchangeEdit->setToolTip(
        messages.translate("UpdateTab", "Where \"Check for new recipes\", the upload and the Community tab find "
                                        "the recipe exchange; empty: none. Enter takes the address once the "
                                        "exchange answers."));
    m_exchangeButton->setText(messages.translate("UpdateTab", "Use this exchange"));
    TntComboBox6->setLanguage(language);
}

void UpdateTab::fetchCatalogue()
{
    if (!m_exchange.isSet()) {
        focusExchangeAddress(); // the notice says there is none to ask
        return;
    }
    QByteArray reply;
    try {
        reply = m_exchange.fetchCatalogue(this, m_http);
    } catch (const TransferCancelled &) {
        return; // the user stopped it: the list stays as it was
    }
    m_catalogueList.setReply(reply);
    showListing({toAnsi(TntComboBox6->currentText()), std::nullopt, {}});
}

void UpdateTab::filterListing()
{
    QByteArray selection;
    for (int i = 0; i < TntCheckListBox5->count(); ++i)
        selection += TntCheckListBox5->item(i)->checkState() == Qt::Checked ? '1' : '0';
    showListing({toAnsi(TntComboBox6->currentText()), QByteArray::number(TntComboBox5->currentIndex() + 1),
                 selection});
}

void UpdateTab::applyDimension()
{
    {
        const QSignalBlocker blocker(TntCheckListBox5);
        TntCheckListBox5->clear();
        const int index = TntComboBox5->currentIndex();
        const int count =
            index >= 0 && index < int(CategoryValueCounts.size()) ? CategoryValueCounts[index] : 0;
        for (int v = 1; v <= count; ++v) {
            auto *item = new QListWidgetItem(QString::fromUtf8(CategoryLabel(m_context.texts, index + 1, v)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            TntCheckListBox5->addItem(item);
        }
    }
    filterListing();
}

void UpdateTab::toggleAllValues()
{
    if (TntCheckListBox5->count() > 0) {
        const QSignalBlocker blocker(TntCheckListBox5);
        const Qt::CheckState state =
            TntCheckListBox5->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        for (int i = 0; i < TntCheckListBox5->count(); ++i)
            TntCheckListBox5->item(i)->setCheckState(state);
    }
    filterListing();
}

void UpdateTab::setAllChecked(bool checked)
{
    for (int i = 0; i < TntListView1->topLevelItemCount(); ++i)
        TntListView1->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void UpdateTab::tickAll()
{
    setAllChecked(true);
}

void UpdateTab::untickAll()
{
    setAllChecked(false);
}

void UpdateTab::sortByColumn(int column)
{
    SortColumn = column;
    SortAscending = column == LastClickedColumn ? !SortAscending : true;
    sortList();
    LastClickedColumn = column;
}

void UpdateTab::forgetDeletedRecipes()
{
    m_context.store.clearDeletedNames();
}

void UpdateTab::importTicked(int maximum)
{
    const QString base = m_context.platform.serverRoot + QStringLiteral("Saffin/Rezepte/");
    const TransferWords &words = m_http.words();
    // Package ids of every catalogue entry by name, in catalogue order; made at the first tick.
    std::optional<QHash<QByteArray, QList<QByteArray>>> packagesByName;
    // One dialog for the whole run, made at the first download; Cancel waits for the package in
    // progress, and ends the run after it.
    std::optional<TransferProgress> progress;
    for (int i = 0; i < maximum; ++i) {
        ProgressBar1->setValue(i);
        window()->setWindowTitle(QStringLiteral("Saffin - %1:%2").arg(i).arg(maximum));
        window()->repaint();
        ProgressBar1->repaint();
        const QTreeWidgetItem *item = TntListView1->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        if (!packagesByName) {
            packagesByName.emplace();
            // Only name and id are needed: a cut-short last entry has both.
            for (int e = 0; e < m_catalogueList.entryCount(); ++e)
                (*packagesByName)[*m_catalogueList.entryLine(e, CatalogueList::NameLine)].append(
                    *m_catalogueList.entryLine(e, CatalogueList::PackageIdLine));
        }
        const QString label = words.fetchingRecipe.arg(item->text(0), serverOfAddress(base));
        for (const QByteArray &packageId : packagesByName->value(item->text(0).toUtf8())) {
            if (!progress)
                progress.emplace(this, words, true);
            // The worker downloads; the store is written here, on the window thread.
            m_importer.addPackage(progress->run(label, [this, &base, &packageId](const TransferStop &stop) {
                return m_importer.fetchPackage(base, packageId, &stop);
            }));
            if (progress->stopRequested())
                throw TransferCancelled(words.cancelled);
        }
    }
}

void UpdateTab::addTickedRecipes()
{
    const int maximum = TntListView1->topLevelItemCount();
    ProgressBar1->setMaximum(maximum);
    std::exception_ptr failure;
    const int recordsBefore = m_context.store.recordCount();
    try {
        importTicked(maximum);
    } catch (const TransferCancelled &) {
        // Stopped by the user: what was imported stays, and the clean-up runs as after the last item.
    } catch (...) {
        failure = std::current_exception();
    }

    m_catalogueList.clear();
    TntListView1->clear();
    Q_EMIT recipesChanged();
    const int added = m_context.store.recordCount() - recordsBefore;
    const MessagesIn messages(m_language);
    m_statusBar->showMessage(added == 1 ? messages.translate("UpdateTab", "1 recipe added to the collection")
                                        : messages.translate("UpdateTab", "%1 recipes added to the collection").arg(added));
    window()->setWindowTitle(QStringLiteral("Saffin"));
    ProgressBar1->setValue(0);
    QString fetchFailure;
    try {
        fetchCatalogue();
    } catch (const Error &error) {
        fetchFailure = error.text();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const Error &error) {
            throw Error(fetchFailure.isEmpty() ? error.text()
                                               : error.text() + QLatin1Char('\n') + fetchFailure);
        }
    }
    if (!fetchFailure.isEmpty())
        throw Error(fetchFailure);
}

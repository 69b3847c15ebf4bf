/*
 * Builds the tab that fetches the exchange's catalogue list, filters and sorts the offered
 * recipes, and imports the ticked ones into the store. A fetch puts the reply into
 * m_catalogueList. showListing passes it through listOffers with a ListingRule made from the
 * language box and, when filtering, a category dimension and a '1'/'0' selection; the result
 * becomes ticked tree rows. addTickedRecipes walks the rows, downloads each ticked name's packages
 * on a worker under one TransferProgress, stores them on this thread, then clears and fetches
 * again. A new exchange address is accepted only after a fetch from it succeeds, and is rolled
 * back otherwise.
 */
#include "ui/online/UpdateTab.h"

#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "core/common/TextEncoding.h"
#include "core/online/CurlTransfer.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/CaptionWidth.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LanguageBox.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"
#include "ui/online/ExchangeNotice.h"
#include "ui/online/TransferProgress.h"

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
    // Each text gets one sort key up front rather than a comparison per pair; stable_sort keeps
    // equal keys in their incoming order, and descending just swaps the operands.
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
// kLeftPanelWidth minus kButtonWidth, 18 pixels, is the room fitButtonColumn keeps beside the
// buttons.
constexpr int kLeftPanelWidth = 194;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Width and height are fixed; fitButtonColumn later widens all three buttons together when a
    // caption needs more.
    button->setFixedSize(kButtonWidth, height);
    return button;
}

} // namespace

// The three big buttons and the two menu actions start null and are made in the body, once their
// parent column and menu exist.
UpdateTab::UpdateTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_exchange(context.platform),
      m_importer(m_http, context.store, context.dataDir), m_dimensionBox(new QComboBox),
      m_toggleAllButton(new QPushButton), m_valueList(new QListWidget), m_languageBox(new LanguageBox),
      m_fetchButton(nullptr), m_addButton(nullptr), m_showDeletedButton(nullptr),
      m_offerList(new QTreeWidget), m_offerPopup(new QMenu(this)), m_markAllAction(nullptr),
      m_markNoneAction(nullptr), m_progressBar(new QProgressBar), m_exchangeLabel(new QLabel),
      m_exchangeEdit(new QLineEdit), m_exchangeButton(new QPushButton), m_statusBar(new QStatusBar)
{
    setObjectName(QStringLiteral("TntTabSheet7"));

    // Left column: the filter area over the language box and the three buttons.
    auto *filterArea = new QWidget;
    filterArea->setObjectName(QStringLiteral("TntPanel7"));
    auto *filterLayout = new QVBoxLayout(filterArea);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(0);
    m_dimensionBox->setObjectName(QStringLiteral("TntComboBox5"));
    m_toggleAllButton->setObjectName(QStringLiteral("SpeedButton2"));
    m_toggleAllButton->setText(QString::fromUtf8("Alles/Nichts auswählen"));
    m_toggleAllButton->setFlat(true);
    m_toggleAllButton->setFixedHeight(17);
    m_valueList->setObjectName(QStringLiteral("TntCheckListBox5"));
    m_valueList->setUniformItemSizes(true);
    filterLayout->addWidget(m_dimensionBox);
    filterLayout->addWidget(m_toggleAllButton);
    filterLayout->addWidget(m_valueList, 1);

    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(4, 4, 4, 4);
    lowerLayout->setSpacing(6);
    m_languageBox->setObjectName(QStringLiteral("TntComboBox6"));
    // Fetch and show-deleted are 26 pixels high, add is 27; each is centred in the column by the
    // AlignHCenter below.
    m_fetchButton = makeButton(lower, "TntBitBtn3", QStringLiteral("Check for new recipes"), 26);
    m_addButton = makeButton(lower, "BitBtn1", QStringLiteral("Add to database"), 27);
    m_showDeletedButton =
        makeButton(lower, "TntBitBtn2", QString::fromUtf8("Gelöschte Rezepte anzeigen"), 26);
    m_fetchButton->setIcon(themeIcon(ThemeIcon::Download));
    m_addButton->setIcon(themeIcon(ThemeIcon::Add));
    m_showDeletedButton->setIcon(themeIcon(ThemeIcon::Trash));
    lowerLayout->addWidget(m_languageBox);
    for (QPushButton *button : {m_fetchButton, m_addButton, m_showDeletedButton})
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
    // Kept for eventFilter, which acts only on events of this column.
    m_buttonColumn = lower;
    // A new caption or font asks the column for a new layout: the buttons follow their texts.
    // Before the tab is first shown there is no layout to ask, so showing it measures them too.
    lower->installEventFilter(this);

    auto *leftSplitter = new QSplitter(Qt::Vertical);
    leftSplitter->setHandleWidth(1);
    leftSplitter->setChildrenCollapsible(false);
    leftSplitter->addWidget(filterArea);
    leftSplitter->addWidget(lower);
    // Starts at heights 160 and 300; only the lower part grows when the tab gets taller, and
    // neither part can be collapsed.
    leftSplitter->setSizes({160, 300});
    leftSplitter->setStretchFactor(1, 1);
    // A splitter sets its own size limits from its children, so the width sits on a plain panel.
    auto *leftPanel = new QWidget;
    leftPanel->setObjectName(QStringLiteral("TntPanel8"));
    // The design width; fitButtonColumn raises it when a caption is wider than kButtonWidth.
    leftPanel->setFixedWidth(kLeftPanelWidth);
    m_leftPanel = leftPanel;
    auto *leftLayout = new QVBoxLayout(leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(leftSplitter);

    // Right: the offered recipes over the progress bar.
    m_offerList->setObjectName(QStringLiteral("TntListView1"));
    m_offerList->setRootIsDecorated(false);
    m_offerList->setUniformRowHeights(true);
    m_offerList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Autor")});
    // The author takes what its longest entry needs, the name all the rest of the row.
    m_offerList->header()->setStretchLastSection(false);
    m_offerList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_offerList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_offerList->header()->setSectionsClickable(true);
    m_offerList->header()->setSortIndicatorShown(true);
    // The indicator starts on Name ascending, the order showListing gives a fresh listing; clicks
    // are handled by sortByColumn, since the tree's own sorting is not switched on.
    m_offerList->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_offerList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_offerPopup->setObjectName(QStringLiteral("TntPopupMenu3"));
    m_markAllAction = m_offerPopup->addAction(QStringLiteral("Mark all"));
    m_markAllAction->setObjectName(QStringLiteral("TntMenuItem1"));
    m_markNoneAction = m_offerPopup->addAction(QStringLiteral("Mark none"));
    m_markNoneAction->setObjectName(QStringLiteral("TntMenuItem2"));
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setFixedHeight(16);
    m_progressBar->setTextVisible(false);
    // 100 only until addTickedRecipes sets the maximum to the row count.
    m_progressBar->setMaximum(100);
    m_progressBar->setValue(0);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    // The notice watches m_exchange, so it shows and hides with the address and problem state
    // without further calls from this tab.
    m_notice = new ExchangeNotice(m_exchange, QStringLiteral("UpdateExchangeNotice"), right);
    rightLayout->addWidget(m_notice);
    rightLayout->addWidget(m_offerList, 1);
    rightLayout->addWidget(m_progressBar);
    m_statusBar->setObjectName(QStringLiteral("UpdateStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    rightLayout->addWidget(m_statusBar);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(leftPanel);
    layout->addWidget(right, 1);

    const Platform &platform = context.platform;
    // The handlers below report failures by throwing Error, e.g. applyExchangeAddress and
    // showListing; each is connected through reportingErrors with the platform and this widget.
    connect(m_fetchButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &UpdateTab::fetchCatalogue));
    connect(m_addButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &UpdateTab::addTickedRecipes));
    connect(m_showDeletedButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &UpdateTab::forgetDeletedRecipes));
    connect(m_toggleAllButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &UpdateTab::toggleAllValues));
    connect(m_dimensionBox, &QComboBox::activated, this,
            reportingErrors(platform, this, &UpdateTab::applyDimension));
    connect(m_languageBox, &QComboBox::activated, this,
            reportingErrors(platform, this, &UpdateTab::filterListing));
    connect(m_valueList, &QListWidget::itemChanged, this,
            reportingErrors(platform, this, &UpdateTab::filterListing));
    connect(m_markAllAction, &QAction::triggered, this, reportingErrors(platform, this, &UpdateTab::tickAll));
    connect(m_markNoneAction, &QAction::triggered, this,
            reportingErrors(platform, this, &UpdateTab::untickAll));
    // sectionClicked carries the column, so a lambda passes it on through runReportingErrors.
    connect(m_offerList->header(), &QHeaderView::sectionClicked, this,
            [this, &platform](int column) { runReportingErrors(platform, [&] { sortByColumn(column); }); });
    // The popup opens at the click point, mapped from viewport coordinates to the screen.
    connect(m_offerList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_offerPopup->popup(m_offerList->viewport()->mapToGlobal(at)); });
    connect(m_exchangeButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &UpdateTab::applyExchangeAddress));
    connect(m_exchangeEdit, &QLineEdit::returnPressed, this,
            reportingErrors(platform, this, &UpdateTab::applyExchangeAddress));
    connect(m_notice, &ExchangeNotice::settingRequested, this, &UpdateTab::focusExchangeAddress);
    // Sets the first texts in the default m_language, then puts the current address into the
    // field.
    setWordsLanguage(m_language);
    showExchangeAddress();
}

void UpdateTab::showExchangeAddress()
{
    // Puts the stored address back into the field, e.g. its normalised form, or the old one after
    // a rejected address is undone.
    m_exchangeEdit->setText(m_exchange.address());
}

void UpdateTab::focusExchangeAddress()
{
    m_exchangeEdit->setFocus(Qt::OtherFocusReason);
    m_exchangeEdit->selectAll();
}

void UpdateTab::applyExchangeAddress()
{
    // normalised throws before anything changes when the text is no web address.
    const QString address = ExchangeStatus::normalised(m_exchangeEdit->text());
    const QString before = m_exchange.address();
    // An empty field clears the exchange without asking a server: the catalogue and the offers are
    // emptied and the empty choice is announced.
    if (address.isEmpty()) {
        m_exchange.setAddress(address);
        m_catalogueList.clear();
        m_offerList->clear();
        showExchangeAddress();
        Q_EMIT exchangeAddressChosen(address);
        return;
    }
    // Set before the fetch, because fetchCatalogue asks whatever address() holds; keepBefore
    // restores the old address and the field.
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
                    (before.isEmpty()
                         ? messages.translate("UpdateTab", "No exchange is set, as before.")
                         : messages.translate("UpdateTab", "The exchange stays %1.").arg(before)));
    }
    // Only an answering exchange gets here: the field shows the normalised form, listeners learn
    // it, and the fresh reply is listed without a category dimension.
    showExchangeAddress();
    Q_EMIT exchangeAddressChosen(address);
    m_catalogueList.setReply(reply);
    showListing({toAnsi(m_languageBox->currentText()), std::nullopt, {}});
}

bool UpdateTab::eventFilter(QObject *watched, QEvent *event)
{
    // The m_leftPanel guard skips events that arrive before it is set; LayoutRequest covers new
    // captions or fonts, and Show the first measurement.
    if (watched == m_buttonColumn && m_leftPanel &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        fitButtonColumn();
    return QWidget::eventFilter(watched, event);
}

void UpdateTab::fitButtonColumn()
{
    const std::initializer_list<QPushButton *> buttons = {m_fetchButton, m_addButton, m_showDeletedButton};
    // All three buttons share the widest caption's width, at least 176; e.g. a caption needing 200
    // sets each button to 200 and the panel to 200 + 18 = 218, while captions that fit leave the
    // panel at 194.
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
    // listOffers applies the rule to the catalogue and the store; a non-empty error means the
    // entries end early.
    const Listing listing = listOffers(m_catalogueList, m_context.store, rule);
    QList<QTreeWidgetItem *> items;
    items.reserve(listing.entries.size());
    for (const CatalogueEntry &entry : listing.entries) {
        auto *item = new QTreeWidgetItem({QString::fromUtf8(entry.name), QString::fromUtf8(entry.author)});
        // Every offered recipe starts ticked.
        item->setCheckState(0, Qt::Checked);
        items.append(item);
    }
    // A listing cut short by a damaged catalogue stays in catalogue order.
    if (listing.error.isEmpty()) {
        // A complete listing resets the sort to Name ascending and the indicator with it;
        // LastClickedColumn is left as it was, so a later click on that column turns to
        // descending.
        SortColumn = 0;
        SortAscending = true;
        items = sortedItems(items, SortColumn, SortAscending);
        m_offerList->header()->setSortIndicator(SortColumn, Qt::AscendingOrder);
    }
    // Painting is off while the tree is emptied and refilled in one call.
    m_offerList->setUpdatesEnabled(false);
    m_offerList->clear();
    m_offerList->addTopLevelItems(items);
    m_offerList->setUpdatesEnabled(true);
    // Thrown only after the partial list is in the tree, so the user sees what could be read along
    // with the report.
    if (!listing.error.isEmpty())
        throw Error(listing.error);
}

void UpdateTab::sortList()
{
    // Restores whatever updates state it found rather than switching updates on.
    const bool updates = m_offerList->updatesEnabled();
    m_offerList->setUpdatesEnabled(false);
    // takeChildren detaches every row and the sorted rows go back in, so their check states
    // survive the sort.
    m_offerList->addTopLevelItems(
        sortedItems(m_offerList->invisibleRootItem()->takeChildren(), SortColumn, SortAscending));
    m_offerList->header()->setSortIndicator(SortColumn,
                                            SortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_offerList->setUpdatesEnabled(updates);
}

void UpdateTab::setWordsLanguage(Language language)
{
    m_language = language;
    // m_http gets the language too; its words() label the transfer dialogs and their messages.
    m_http.setLanguage(language);
    m_notice->setLanguage(language);
    const MessagesIn messages(language);
    m_exchangeLabel->setText(messages.translate("UpdateTab", "Recipe exchange (web address):"));
    m_exchangeEdit->setPlaceholderText(messages.translate("UpdateTab", "none set"));
    m_exchangeEdit->setToolTip(messages.translate(
        "UpdateTab", "Where \"Check for new recipes\", the upload and the Community tab find "
                     "the recipe exchange; empty: none. Enter takes the address once the "
                     "exchange answers."));
    m_exchangeButton->setText(messages.translate("UpdateTab", "Use this exchange"));
    // The language box is relabelled last, after the address texts.
    m_languageBox->setLanguage(language);
}

void UpdateTab::fetchCatalogue()
{
    // Without an address no server is asked; the focus moves to the address field instead.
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
    // A failed fetch throws before this, so the earlier catalogue and offers stay as they were.
    m_catalogueList.setReply(reply);
    showListing({toAnsi(m_languageBox->currentText()), std::nullopt, {}});
}

void UpdateTab::filterListing()
{
    QByteArray selection;
    // One character per category value in list order, e.g. "101" for three values with the middle
    // one unticked.
    for (int i = 0; i < m_valueList->count(); ++i)
        selection += m_valueList->item(i)->checkState() == Qt::Checked ? '1' : '0';
    // The dimension goes as its 1-based number, so the box's first entry is sent as "1".
    showListing({toAnsi(m_languageBox->currentText()), QByteArray::number(m_dimensionBox->currentIndex() + 1),
                 selection});
}

void UpdateTab::applyDimension()
{
    {
        // Signals are blocked while the list is rebuilt, so each new ticked item does not start
        // filterListing; the single call after the block filters once.
        const QSignalBlocker blocker(m_valueList);
        m_valueList->clear();
        const int index = m_dimensionBox->currentIndex();
        // An index outside CategoryValueCounts, such as -1 for an empty box, gives no values;
        // values are numbered from 1, as is the dimension passed to CategoryLabel.
        const int count =
            index >= 0 && index < int(CategoryValueCounts.size()) ? CategoryValueCounts[index] : 0;
        for (int v = 1; v <= count; ++v) {
            auto *item = new QListWidgetItem(QString::fromUtf8(CategoryLabel(m_context.texts, index + 1, v)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            m_valueList->addItem(item);
        }
    }
    filterListing();
}

void UpdateTab::toggleAllValues()
{
    // The first item decides: if it is ticked all become unticked, otherwise all become ticked;
    // e.g. ticked, unticked, ticked turns into three unticked.
    if (m_valueList->count() > 0) {
        const QSignalBlocker blocker(m_valueList);
        const Qt::CheckState state =
            m_valueList->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        for (int i = 0; i < m_valueList->count(); ++i)
            m_valueList->item(i)->setCheckState(state);
    }
    // Filtering runs even for an empty list, then with an empty selection.
    filterListing();
}

void UpdateTab::setAllChecked(bool checked)
{
    for (int i = 0; i < m_offerList->topLevelItemCount(); ++i)
        m_offerList->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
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
    // Clicking the same column again flips the direction and a new column starts ascending; e.g.
    // clicks on Autor, Autor, Name, after a last click elsewhere, sort Autor ascending, Autor
    // descending, then Name ascending.
    SortAscending = column == LastClickedColumn ? !SortAscending : true;
    sortList();
    // Updated after sorting, so the comparison above saw the previous click.
    LastClickedColumn = column;
}

void UpdateTab::forgetDeletedRecipes()
{
    // Only the store's deleted names are cleared; the rows shown are not rebuilt here.
    m_context.store.clearDeletedNames();
}

void UpdateTab::importTicked(int maximum)
{
    // Packages come from a fixed folder below the server root, read once at the start of the run.
    const QString base = m_context.platform.serverRoot + QStringLiteral("Saffin/Rezepte/");
    const TransferWords &words = m_http.words();
    // Package ids of every catalogue entry by name, in catalogue order; made at the first tick.
    std::optional<QHash<QByteArray, QList<QByteArray>>> packagesByName;
    // One dialog for the whole run, made at the first download; Cancel waits for the package in
    // progress, and ends the run after it.
    std::optional<TransferProgress> progress;
    for (int i = 0; i < maximum; ++i) {
        // The bar and the window title show the row index out of the row count, e.g. 3:10 on the
        // fourth of ten rows; the repaints push them out at once, since the loop runs on this
        // thread.
        m_progressBar->setValue(i);
        window()->setWindowTitle(QStringLiteral("Saffin - %1:%2").arg(i).arg(maximum));
        window()->repaint();
        m_progressBar->repaint();
        const QTreeWidgetItem *item = m_offerList->topLevelItem(i);
        // Unticked rows only advance the progress.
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
        // Several entries can share a name, so a ticked name imports each of its packages in
        // catalogue order; a name missing from the map fetches nothing.
        for (const QByteArray &packageId : packagesByName->value(item->text(0).toUtf8())) {
            // Made on the first download only, so a run with nothing ticked shows no dialog; later
            // packages reuse it.
            if (!progress)
                progress.emplace(this, words, true);
            // The worker downloads; the store is written here, on the window thread.
            m_importer.addPackage(progress->run(label, [this, &base, &packageId](const TransferStop &stop) {
                return m_importer.fetchPackage(base, packageId, &stop);
            }));
            // Checked after the package is added, so the package in progress is still stored
            // before TransferCancelled ends the run.
            if (progress->stopRequested())
                throw TransferCancelled(words.cancelled);
        }
    }
}

void UpdateTab::addTickedRecipes()
{
    const int maximum = m_offerList->topLevelItemCount();
    // The bar counts rows, not packages.
    m_progressBar->setMaximum(maximum);
    std::exception_ptr failure;
    // The difference in record count gives the number added, whether the run ends normally, by
    // Cancel or by an error; e.g. 120 before and 123 after reports three.
    const int recordsBefore = m_context.store.recordCount();
    try {
        importTicked(maximum);
    } catch (const TransferCancelled &) {
        // Stopped by the user: what was imported stays, and the clean-up runs as after the last item.
    } catch (...) {
        // Other failures are kept, so the clean-up, the status message and the new fetch happen
        // first and the failure is raised afterwards.
        failure = std::current_exception();
    }

    // Emptied and announced after every run, even one that failed midway, since packages added
    // before the failure are already stored.
    m_catalogueList.clear();
    m_offerList->clear();
    Q_EMIT recipesChanged();
    const int added = m_context.store.recordCount() - recordsBefore;
    const MessagesIn messages(m_language);
    m_statusBar->showMessage(
        added == 1 ? messages.translate("UpdateTab", "1 recipe added to the collection")
                   : messages.translate("UpdateTab", "%1 recipes added to the collection").arg(added));
    window()->setWindowTitle(QStringLiteral("Saffin"));
    m_progressBar->setValue(0);
    QString fetchFailure;
    try {
        // The catalogue is fetched again to list what remains; a Cancel there returns quietly, and
        // an Error is collected so the import's failure comes first.
        fetchCatalogue();
    } catch (const Error &error) {
        fetchFailure = error.text();
    }
    if (failure) {
        try {
            // Rethrown only to read its text; a failure that is no Error leaves this catch and
            // propagates unchanged. e.g. an import error "A" and a fetch error "B" give one Error
            // reading A, a newline, then B.
            std::rethrow_exception(failure);
        } catch (const Error &error) {
            throw Error(fetchFailure.isEmpty() ? error.text()
                                               : error.text() + QLatin1Char('\n') + fetchFailure);
        }
    }
    // With the import fine, a failed fetch alone is reported.
    if (!fetchFailure.isEmpty())
        throw Error(fetchFailure);
}

QComboBox *UpdateTab::languageBox() const
{
    return m_languageBox;
}

QList<QWidget *> UpdateTab::readingOrder() const
{
    // The left column top to bottom, then the notice's button and the offer list.
    return {m_valueList,    m_languageBox,    m_fetchButton,      m_addButton, m_showDeletedButton,
            m_exchangeEdit, m_exchangeButton, m_notice->button(), m_offerList};
}

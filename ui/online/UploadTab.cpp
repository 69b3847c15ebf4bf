/*
 * Lists the user's own recipes that the server catalogue does not yet offer, and mails the ticked
 * ones to the catalogue maintainers as a zip archive. The HTTP client, catalogue list and exchange
 * belong to the update tab and arrive through setOnline; until that call, listing throws. A recipe
 * counts as offered when the catalogue holds an entry with the same name and author. Sending
 * exports the ticked recipes, packs "RezList.new" and "Rezepte.new" into "Upload.zip", sends the
 * archive by SMTP behind a cancellable progress dialog, and deletes the archive once the send
 * returns.
 */
#include "ui/online/UploadTab.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/online/Catalogue.h"
#include "core/online/HttpClient.h"
#include "core/online/UploadExport.h"
#include "core/store/CategoryFilter.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"
#include "ui/online/ExchangeNotice.h"
#include "ui/online/ExchangeStatus.h"
#include "ui/online/TransferProgress.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each button is parented to the toolbar, is added to it at once, and gets the same 24-pixel icon
// in a fixed 41×31 frame.
QToolButton *makeToolButton(QToolBar *bar, const char *name, ThemeIcon icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(themeIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(41, 31);
    bar->addWidget(button);
    return button;
}

} // namespace

UploadTab::UploadTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_toolBar(new QToolBar(this)), m_refreshButton(nullptr),
      m_sendButton(nullptr), m_recipeList(new QListWidget(this)), m_popup(new QMenu(this)),
      m_markAllAction(nullptr), m_markNoneAction(nullptr)
{
    setObjectName(QStringLiteral("TntTabSheet3"));
    m_toolBar->setObjectName(QStringLiteral("TntToolBar4"));
    m_toolBar->setIconSize(QSize(24, 24));
    m_refreshButton = makeToolButton(m_toolBar, "TntToolButton20", ThemeIcon::Refresh);
    m_refreshButton->setToolTip(context.texts.text(12));
    m_sendButton = makeToolButton(m_toolBar, "TB76", ThemeIcon::Upload);
    m_sendButton->setToolTip(context.texts.text(13));

    m_recipeList->setObjectName(QStringLiteral("TntCheckListBox2"));
    m_recipeList->setSortingEnabled(true);
    m_recipeList->setUniformItemSizes(true);
    // CustomContextMenu makes the list emit customContextMenuRequested, which is connected below
    // to show m_popup.
    m_recipeList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_popup->setObjectName(QStringLiteral("TntPopupMenu2"));
    m_markAllAction = m_popup->addAction(QStringLiteral("Mark all"));
    m_markAllAction->setObjectName(QStringLiteral("Markall1"));
    m_markNoneAction = m_popup->addAction(QStringLiteral("Mark none"));
    m_markNoneAction->setObjectName(QStringLiteral("Marknone1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_recipeList, 1);

    const Platform &platform = context.platform;
    // The handlers report failure by throwing Error, as listUnofferedRecipes and sendTickedRecipes
    // do, so each one is connected through reportingErrors with the platform.
    connect(m_refreshButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &UploadTab::listUnofferedRecipes));
    connect(m_sendButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &UploadTab::sendTickedRecipes));
    connect(m_markAllAction, &QAction::triggered, this, reportingErrors(platform, this, &UploadTab::tickAll));
    connect(m_markNoneAction, &QAction::triggered, this,
            reportingErrors(platform, this, &UploadTab::untickAll));
    connect(m_recipeList, &QListWidget::itemDoubleClicked, this,
            reportingErrors(platform, this, &UploadTab::openCurrentRecipe));
    connect(m_recipeList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_recipeList->viewport()->mapToGlobal(at)); });
}

void UploadTab::setOnline(HttpClient &http, CatalogueList &catalogueList, ExchangeStatus &exchange)
{
    m_http = &http;
    m_catalogueList = &catalogueList;
    m_exchange = &exchange;
    // The notice goes in at layout index 1, between the toolbar (index 0) and the recipe list.
    m_notice = new ExchangeNotice(exchange, QStringLiteral("UploadExchangeNotice"), this);
    // setWordsLanguage may already have run, so the notice starts in the language stored at that
    // time.
    m_notice->setLanguage(m_language);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_notice);
    connect(m_notice, &ExchangeNotice::settingRequested, this, &UploadTab::exchangeSettingRequested);
}

void UploadTab::setWordsLanguage(Language language)
{
    m_language = language;
    if (m_notice)
        m_notice->setLanguage(language);
}

void UploadTab::listUnofferedRecipes()
{
    // All three pointers are set only by setOnline, so refreshing before that call is an error.
    if (!m_http || !m_catalogueList || !m_exchange)
        throw Error(tr("The recipe server cannot be reached from this tab."));
    if (!m_exchange->isSet())
        return; // the notice says there is none to ask
    QByteArray reply;
    try {
        reply = m_exchange->fetchCatalogue(this, *m_http);
    } catch (const TransferCancelled &) {
        return; // the user stopped it: the list stays as it was
    }
    // This catalogue list is shared with the update tab, so it receives the new reply as well.
    m_catalogueList->setReply(reply);

    const RecipeStore &store = m_context.store;
    const QList<QByteArray> own = FilterRecipes(store, "-1", "-1", true);
    m_recipeList->clear();
    // Name and author are all this list needs of an entry, so a cut-short last one still counts.
    QSet<QByteArray> offered;
    // Joining with a NUL keeps pairs apart: "Soup" by "Ann" gives "Soup\0Ann", which differs from
    // "Sou" by "pAnn".
    const auto key = [](const QByteArray &name, const QByteArray &author) { return name + '\0' + author; };
    for (int i = 0; i < m_catalogueList->entryCount(); ++i)
        if (const auto author = m_catalogueList->entryLine(i, CatalogueList::AuthorLine))
            offered.insert(key(*m_catalogueList->entryLine(i, CatalogueList::NameLine), *author));
    for (const QByteArray &name : own) {
        // A recipe with no stored author is compared using an empty author, so it matches only a
        // catalogue entry whose author line is empty.
        if (offered.contains(key(name, store.readAuthor(name).value_or(QByteArray()))))
            continue;
        auto *item = new QListWidgetItem(QString::fromUtf8(name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every listed recipe starts ticked, so Send without further clicks offers all of them.
        item->setCheckState(Qt::Checked);
        m_recipeList->addItem(item);
    }
}

void UploadTab::openCurrentRecipe()
{
    const QListWidgetItem *item = m_recipeList->currentItem();
    // A current item that is no longer selected opens nothing.
    if (!item || !item->isSelected())
        return;
    // The text was made from the name's UTF-8 bytes, so converting it back to UTF-8 gives the
    // stored name.
    Q_EMIT openRecipeRequested(item->text().toUtf8());
}

void UploadTab::setAllChecked(bool checked)
{
    for (int i = 0; i < m_recipeList->count(); ++i)
        m_recipeList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void UploadTab::tickAll()
{
    setAllChecked(true);
}

void UploadTab::untickAll()
{
    setAllChecked(false);
}

void UploadTab::sendTickedRecipes()
{
    const QString dataDir = m_context.dataDir;
    QList<QByteArray> names;
    for (int i = 0; i < m_recipeList->count(); ++i)
        if (m_recipeList->item(i)->checkState() == Qt::Checked)
            names.append(m_recipeList->item(i)->text().toUtf8());
    // This runs even when nothing is ticked; the two files that are zipped next come from this
    // export.
    exportRecipes(m_context.store, dataDir, names);

    const QString archive = dataDir + QStringLiteral("Upload.zip");
    // The old archive is removed first, so a write that fails leaves no archive behind, and
    // SendUploadMail's existence check then returns false.
    removeFileIfExists(archive);
    writeZipArchive(archive,
                    {dataDir + QStringLiteral("RezList.new"), dataDir + QStringLiteral("Rezepte.new")});
    bool sent = false;
    try {
        sent = SendUploadMail();
    } catch (const TransferCancelled &) {
        return; // the user stopped it: "Upload.zip" stays, as after a failed send
    }
    // SendUploadMail returns false only when the archive is missing; an error during sending
    // propagates from the call and leaves "Upload.zip" in place.
    if (!sent)
        throw Error(tr("The upload failed: the archive \"%1\" was not created, so no mail was sent.")
                        .arg(QDir::toNativeSeparators(archive)));
    m_context.platform.showMessage(m_context.texts.text(119));
}

bool UploadTab::SendUploadMail()
{
    const QString archive = m_context.dataDir + QStringLiteral("Upload.zip");
    const QFileInfo info(archive);
    if (!info.exists())
        return false;
    // The decimal byte count goes into both subject and body: a 2048-byte archive gives "Filesize:
    // 2048".
    const QByteArray size = QByteArray::number(info.size());
    const SmtpSettings &smtp = m_context.platform.smtp;
    const TransferWords &words = transferWords(m_language);
    TransferProgress progress(this, words);
    // The progress text names the server as host:port, such as host:587.
    progress.run(words.sendingMail.arg(QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port)),
                 [&](const TransferStop &stop) {
                     sendMailWithAttachment(smtp, "Dizevadi.dat, Filesize: " + size,
                                            "Version: 1.1\r\nFilesize: " + size, archive, words, &stop);
                 });
    // The archive is removed only after run returns without throwing.
    removeFileIfExists(archive);
    return true;
}

QList<QWidget *> UploadTab::readingOrder() const
{
    // Before setOnline there is no notice, so its slot in the order is null.
    return {m_refreshButton, m_sendButton, m_notice ? m_notice->button() : nullptr, m_recipeList};
}

#include "ui/online/UploadTab.h"

#include "core/common/Error.h"
#include "ui/common/ErrorReport.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"
#include "core/online/Catalogue.h"
#include "ui/online/ExchangeNotice.h"
#include "ui/online/ExchangeStatus.h"
#include "core/online/HttpClient.h"
#include "ui/online/TransferProgress.h"
#include "core/online/UploadExport.h"
#include "ui/common/AppContext.h"
#include "core/store/CategoryFilter.h"
#include "core/store/RecipeStore.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
    : QWidget(parent), m_context(context), TntToolBar4(new QToolBar(this)), TntToolButton20(nullptr),
      TB76(nullptr), TntCheckListBox2(new QListWidget(this)), TntPopupMenu2(new QMenu(this)),
      Markall1(nullptr), Marknone1(nullptr)
{
    setObjectName(QStringLiteral("TntTabSheet3"));
    TntToolBar4->setObjectName(QStringLiteral("TntToolBar4"));
    TntToolBar4->setIconSize(QSize(24, 24));
    TntToolButton20 = makeToolButton(TntToolBar4, "TntToolButton20", ThemeIcon::Refresh);
    TntToolButton20->setToolTip(context.texts.text(12));
    TB76 = makeToolButton(TntToolBar4, "TB76", ThemeIcon::Upload);
    TB76->setToolTip(context.texts.text(13));

    TntCheckListBox2->setObjectName(QStringLiteral("TntCheckListBox2"));
    TntCheckListBox2->setSortingEnabled(true);
    TntCheckListBox2->setUniformItemSizes(true);
    TntCheckListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    TntPopupMenu2->setObjectName(QStringLiteral("TntPopupMenu2"));
    Markall1 = TntPopupMenu2->addAction(QStringLiteral("Mark all"));
    Markall1->setObjectName(QStringLiteral("Markall1"));
    Marknone1 = TntPopupMenu2->addAction(QStringLiteral("Mark none"));
    Marknone1->setObjectName(QStringLiteral("Marknone1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TntToolBar4);
    layout->addWidget(TntCheckListBox2, 1);

    const Platform &platform = context.platform;
    auto guarded = [this, &platform](void (UploadTab::*handler)()) {
        return [this, &platform, handler] { runReportingErrors(platform, [&] { (this->*handler)(); }); };
    };
    connect(TntToolButton20, &QToolButton::clicked, this, guarded(&UploadTab::listUnofferedRecipes));
    connect(TB76, &QToolButton::clicked, this, guarded(&UploadTab::sendTickedRecipes));
    connect(Markall1, &QAction::triggered, this, guarded(&UploadTab::tickAll));
    connect(Marknone1, &QAction::triggered, this, guarded(&UploadTab::untickAll));
    connect(TntCheckListBox2, &QListWidget::itemDoubleClicked, this, guarded(&UploadTab::openCurrentRecipe));
    connect(TntCheckListBox2, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        TntPopupMenu2->popup(TntCheckListBox2->viewport()->mapToGlobal(at));
    });
}

void UploadTab::setOnline(HttpClient &http, CatalogueList &catalogueList, ExchangeStatus &exchange)
{
    m_http = &http;
    m_catalogueList = &catalogueList;
    m_exchange = &exchange;
    m_notice = new ExchangeNotice(exchange, QStringLiteral("UploadExchangeNotice"), this);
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
    m_catalogueList->setReply(reply);

    const RecipeStore &store = m_context.store;
    const QList<QByteArray> own = FilterRecipes(store, "-1", "-1", true);
    TntCheckListBox2->clear();
    // Name and author are all this list needs of an entry, so a cut-short last one still counts.
    QSet<QByteArray> offered;
    const auto key = [](const QByteArray &name, const QByteArray &author) { return name + '\0' + author; };
    for (int i = 0; i < m_catalogueList->entryCount(); ++i)
        if (const auto author = m_catalogueList->entryLine(i, CatalogueList::AuthorLine))
            offered.insert(key(*m_catalogueList->entryLine(i, CatalogueList::NameLine), *author));
    for (const QByteArray &name : own) {
        if (offered.contains(key(name, store.readAuthor(name).value_or(QByteArray()))))
            continue;
        auto *item = new QListWidgetItem(QString::fromUtf8(name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        TntCheckListBox2->addItem(item);
    }
}

void UploadTab::openCurrentRecipe()
{
    const QListWidgetItem *item = TntCheckListBox2->currentItem();
    if (!item || !item->isSelected())
        return;
    Q_EMIT openRecipeRequested(item->text().toUtf8());
}

void UploadTab::setAllChecked(bool checked)
{
    for (int i = 0; i < TntCheckListBox2->count(); ++i)
        TntCheckListBox2->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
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
    for (int i = 0; i < TntCheckListBox2->count(); ++i)
        if (TntCheckListBox2->item(i)->checkState() == Qt::Checked)
            names.append(TntCheckListBox2->item(i)->text().toUtf8());
    exportRecipes(m_context.store, dataDir, names);

    const QString archive = dataDir + QStringLiteral("Upload.zip");
    removeFileIfExists(archive);
    writeZipArchive(archive,
                    {dataDir + QStringLiteral("RezList.new"), dataDir + QStringLiteral("Rezepte.new")});
    bool sent = false;
    try {
        sent = SendUploadMail();
    } catch (const TransferCancelled &) {
        return; // the user stopped it: "Upload.zip" stays, as after a failed send
    }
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
    const QByteArray size = QByteArray::number(info.size());
    const SmtpSettings &smtp = m_context.platform.smtp;
    const TransferWords &words = transferWords(m_language);
    TransferProgress progress(this, words);
    progress.run(words.sendingMail.arg(QStringLiteral("%1:%2").arg(smtp.host).arg(smtp.port)),
                 [&](const TransferStop &stop) {
                     sendMailWithAttachment(smtp, "Dizevadi.dat, Filesize: " + size,
                                            "Version: 1.1\r\nFilesize: " + size, archive, words, &stop);
                 });
    removeFileIfExists(archive);
    return true;
}

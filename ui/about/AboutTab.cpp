/*
 * Builds the About tab's column of buttons and boxes and runs its backup and restore. A backup
 * writes the data folder into a chosen zip and reports how many files it checked. A restore checks
 * a chosen zip, asks the user with the backup's date and recipe counts, replaces the data files
 * and emits collectionRestored. All captions and messages are translated through MessagesIn for
 * m_language, which setWordsLanguage sets. Any Error thrown by a backup or restore becomes a
 * problem report instead of leaving the method.
 */
#include "ui/about/AboutTab.h"
#include "ui/common/ErrorReport.h"

#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "core/serve/ServeWords.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/FileChoice.h"
#include "ui/common/LanguageBox.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Each child gets a fixed object name through named, which findChild lookups rely on.
AboutTab::AboutTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_infoButton(named(new QPushButton(QStringLiteral("Info"), this), "Button1")),
      m_donateButton(named(new QPushButton(QStringLiteral("Donate"), this), "Button2")),
      m_separator(named(new QFrame(this), "Panel15")),
      m_languageLabel(named(new QLabel(QStringLiteral("Language:"), this), "Label1")),
      m_languageBox(named(new LanguageBox(this), "TntComboBox7")),
      m_fontNameLabel(named(new QLabel(QStringLiteral("Fontname:"), this), "TntLabel3")),
      m_fontNameBox(named(new QComboBox(this), "ComboBox1")),
      m_fontSizeLabel(named(new QLabel(QStringLiteral("Fontsize:"), this), "TntLabel4")),
      m_fontSizeBox(named(new QComboBox(this), "ComboBox2")),
      m_backupButton(named(new QPushButton(this), "BackupButton")),
      m_restoreButton(named(new QPushButton(this), "RestoreButton")),
      m_serveButton(named(new QPushButton(this), "ServeButton"))
{
    setObjectName(QStringLiteral("TntTabSheet9"));
    m_infoButton->setFixedSize(177, 25);
    m_donateButton->setFixedSize(177, 25);
    m_backupButton->setFixedSize(177, 25);
    m_restoreButton->setFixedSize(177, 25);
    m_serveButton->setFixedSize(177, 25);
    // Called here so the backup, restore and serve buttons have captions from the start, in the
    // English that m_language defaults to.
    setWordsLanguage(m_language);
    // m_separator is held as a QWidget, so the cast is needed to reach the frame settings that
    // draw it as a sunken horizontal line.
    static_cast<QFrame *>(m_separator)->setFrameShape(QFrame::HLine);
    static_cast<QFrame *>(m_separator)->setFrameShadow(QFrame::Sunken);
    m_separator->setFixedSize(209, 2);
    for (QComboBox *box : std::initializer_list<QComboBox *>{m_languageBox, m_fontNameBox, m_fontSizeBox})
        box->setFixedWidth(163);
    // Sizes 1 to 6 are listed; index 1 makes 2 the size chosen at first.
    for (int size = 1; size <= 6; ++size)
        m_fontSizeBox->addItem(QString::number(size));
    m_fontSizeBox->setCurrentIndex(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_infoButton);
    layout->addWidget(m_donateButton);
    layout->addSpacing(6);
    layout->addWidget(m_separator);
    layout->addSpacing(6);
    for (QWidget *w : std::initializer_list<QWidget *>{m_languageLabel, m_languageBox, m_fontNameLabel,
                                                       m_fontNameBox, m_fontSizeLabel, m_fontSizeBox})
        layout->addWidget(w);
    layout->addSpacing(12);
    layout->addWidget(m_backupButton);
    layout->addWidget(m_restoreButton);
    layout->addSpacing(12);
    layout->addWidget(m_serveButton);
    // The stretch keeps everything at the top when the tab is taller than its contents.
    layout->addStretch();

    // Info and Donate are only passed on as signals; the tab itself opens neither window.
    connect(m_infoButton, &QPushButton::clicked, this, &AboutTab::infoRequested);
    connect(m_donateButton, &QPushButton::clicked, this, &AboutTab::donationRequested);
    connect(m_backupButton, &QPushButton::clicked, this, &AboutTab::backUpToChosenFile);
    connect(m_restoreButton, &QPushButton::clicked, this, &AboutTab::restoreChosenBackup);
}

// Also used later to switch language. The restore caption comes from restoreCaption, so the button
// and its question always read the same.
void AboutTab::setWordsLanguage(Language language)
{
    m_language = language;
    m_languageBox->setLanguage(language);
    const MessagesIn messages(language);
    m_backupButton->setText(messages.translate("AboutTab", "Back up"));
    m_restoreButton->setText(restoreCaption());
    m_serveButton->setText(serveWords(language).serveButton);
}

// Returns empty when the dialog is cancelled, which both callers treat as doing nothing.
QString AboutTab::chooseBackupFile(const char *objectName, bool saving)
{
    const MessagesIn messages(m_language);
    return chooseFile(m_context.platform, this,
                      {.objectName = objectName,
                       .saving = saving,
                       .title = saving ? messages.translate("AboutTab", "Save the backup as")
                                       : messages.translate("AboutTab", "Choose the backup to restore"),
                       .nameFilters = {messages.translate("AboutTab", "Saffin backups (*.zip)"),
                                       messages.translate("AboutTab", "All files (*)")},
                       .defaultSuffix = QStringLiteral("zip")});
}

QString AboutTab::restoreCaption() const
{
    return MessagesIn(m_language).translate("AboutTab", "Restore a backup");
}

// The running program holds the data folder's lock, so no write comes between the files.
void AboutTab::backUpToChosenFile()
{
    const QString file = chooseBackupFile("BackupFileDialog", true);
    if (file.isEmpty())
        return;
    const MessagesIn messages(m_language);
    try {
        // writeBackup returns the manifest of what it wrote; its file count fills %1, and %2 is
        // the path in the platform's separators.
        const BackupManifest manifest = writeBackup(m_context.dataDir, file);
        m_context.platform.showMessage(
            messages.translate("AboutTab", "%1 data files were backed up to %2 and checked.")
                .arg(manifest.files.size())
                .arg(QDir::toNativeSeparators(file)));
    } catch (const Error &error) {
        // Only Error is caught; the heading and the error's own text go on separate lines.
        tellProblem(m_context.platform, messages.translate("AboutTab", "The backup was not written:") +
                                            QLatin1Char('\n') + error.text());
    }
}

bool AboutTab::askToRestore(const BackupSummary &backup)
{
    const MessagesIn messages(m_language);
    // Only German gets German month names; every other language uses UK English.
    const QLocale locale = m_language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                          : QLocale(QLocale::English, QLocale::UnitedKingdom);
    //: the date of a backup in the restore question, in the language's month names
    const QString date =
        locale.toString(backup.created.toLocalTime(), messages.translate("AboutTab", "d MMMM yyyy, HH:mm"));
    QMessageBox question(
        QMessageBox::Question, restoreCaption(),
        messages
            .translate("AboutTab",
                       "Replace the whole collection by the backup of %1?\n\nThe backup holds %2 recipes, "
                       "the collection now holds %3. The current files are kept in a folder "
                       "\"Before-restore-…\" inside the data folder.")
            .arg(date)
            .arg(backup.recipes)
            .arg(m_context.store.recordCount()),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("RestoreQuestion"));
    // No is the default button, so pressing Enter keeps the collection.
    question.setDefaultButton(QMessageBox::No);
    // The question runs through the platform's execModal, which a hook can answer. Any answer but
    // Yes, closing included, refuses the restore.
    return m_context.platform.execModal(question) == QMessageBox::Yes;
}

void AboutTab::restoreChosenBackup()
{
    const QString file = chooseBackupFile("RestoreFileDialog", false);
    if (file.isEmpty())
        return;
    const MessagesIn messages(m_language);
    QString replaced;
    try {
        // restoreBackup calls askToRestore with the backup's summary and returns the folder
        // holding the replaced files, or an empty string when the user said no.
        replaced = restoreBackup(file, m_context.dataDir,
                                 [this](const BackupSummary &summary) { return askToRestore(summary); });
    } catch (const Error &error) {
        // The heading says nothing was changed, and the Error's own text follows on the next line.
        tellProblem(m_context.platform,
                    messages.translate("AboutTab", "The backup was not restored; nothing was changed:") +
                        QLatin1Char('\n') + error.text());
        return;
    }
    if (replaced.isEmpty())
        return; // the user kept the collection
    m_context.platform.showMessage(
        messages.translate("AboutTab", "%1 was restored. The replaced files are in %2.")
            .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(replaced)));
    // Only emitted once files were really replaced, never after a refusal or a failure.
    Q_EMIT collectionRestored();
}

// Pairs each label with its box, in the column's order: language, font name, font size.
QList<std::pair<QLabel *, QWidget *>> AboutTab::labelFields() const
{
    return {
        {m_languageLabel, m_languageBox}, {m_fontNameLabel, m_fontNameBox}, {m_fontSizeLabel, m_fontSizeBox}};
}

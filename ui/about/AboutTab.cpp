#include "ui/about/AboutTab.h"

#include "ui/about/AboutWords.h"
#include "ui/about/BackupWords.h"
#include "ui/about/LanguageBox.h"
#include "core/common/Error.h"
#include "ui/common/FileChoice.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "core/serve/ServeWords.h"
#include "ui/common/AppContext.h"
#include "core/store/RecipeStore.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

AboutTab::AboutTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      Button1(named(new QPushButton(QStringLiteral("Info"), this), "Button1")),
      Button2(named(new QPushButton(QStringLiteral("Donate"), this), "Button2")), Panel15(named(new QFrame(this), "Panel15")),
      Label1(named(new QLabel(QStringLiteral("Language:"), this), "Label1")), TntComboBox7(named(new LanguageBox(this), "TntComboBox7")),
      TntLabel3(named(new QLabel(QStringLiteral("Fontname:"), this), "TntLabel3")),
      ComboBox1(named(new QComboBox(this), "ComboBox1")),
      TntLabel4(named(new QLabel(QStringLiteral("Fontsize:"), this), "TntLabel4")),
      ComboBox2(named(new QComboBox(this), "ComboBox2")),
      BackupButton(named(new QPushButton(this), "BackupButton")),
      RestoreButton(named(new QPushButton(this), "RestoreButton")),
      ServeButton(named(new QPushButton(this), "ServeButton"))
{
    setObjectName(QStringLiteral("TntTabSheet9"));
    Button1->setFixedSize(177, 25);
    Button2->setFixedSize(177, 25);
    BackupButton->setFixedSize(177, 25);
    RestoreButton->setFixedSize(177, 25);
    ServeButton->setFixedSize(177, 25);
    setWordsLanguage(m_language);
    static_cast<QFrame *>(Panel15)->setFrameShape(QFrame::HLine);
    static_cast<QFrame *>(Panel15)->setFrameShadow(QFrame::Sunken);
    Panel15->setFixedSize(209, 2);
    for (QComboBox *box : std::initializer_list<QComboBox *>{TntComboBox7, ComboBox1, ComboBox2})
        box->setFixedWidth(163);
    for (int size = 1; size <= 6; ++size)
        ComboBox2->addItem(QString::number(size));
    ComboBox2->setCurrentIndex(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addSpacing(6);
    layout->addWidget(Panel15);
    layout->addSpacing(6);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, TntComboBox7, TntLabel3, ComboBox1, TntLabel4,
                                                       ComboBox2})
        layout->addWidget(w);
    layout->addSpacing(12);
    layout->addWidget(BackupButton);
    layout->addWidget(RestoreButton);
    layout->addSpacing(12);
    layout->addWidget(ServeButton);
    layout->addStretch();

    connect(Button1, &QPushButton::clicked, this, &AboutTab::infoRequested);
    connect(Button2, &QPushButton::clicked, this, &AboutTab::donationRequested);
    connect(BackupButton, &QPushButton::clicked, this, &AboutTab::backUpToChosenFile);
    connect(RestoreButton, &QPushButton::clicked, this, &AboutTab::restoreChosenBackup);
}

void AboutTab::setWordsLanguage(Language language)
{
    m_language = language;
    TntComboBox7->setWords(aboutWords(language));
    BackupButton->setText(backupWords(language).backup);
    RestoreButton->setText(backupWords(language).restore);
    ServeButton->setText(serveWords(language).serveButton);
}

QString AboutTab::chooseBackupFile(const char *objectName, bool saving)
{
    const BackupWords &words = backupWords(m_language);
    return chooseFile(m_context.platform, this,
                      {.objectName = objectName,
                       .saving = saving,
                       .title = saving ? words.backupTitle : words.restoreTitle,
                       .nameFilters = {words.archives, words.allFiles},
                       .defaultSuffix = QStringLiteral("zip")});
}

// The running program holds the data folder's lock, so no write comes between the files.
void AboutTab::backUpToChosenFile()
{
    const QString file = chooseBackupFile("BackupFileDialog", true);
    if (file.isEmpty())
        return;
    const BackupWords &words = backupWords(m_language);
    try {
        const BackupManifest manifest = writeBackup(m_context.dataDir, file);
        m_context.platform.showMessage(
            words.backupDone.arg(manifest.files.size()).arg(QDir::toNativeSeparators(file)));
    } catch (const Error &error) {
        m_context.platform.showMessage(words.backupFailed + QLatin1Char('\n') + error.text());
    }
}

bool AboutTab::askToRestore(const BackupSummary &backup)
{
    const BackupWords &words = backupWords(m_language);
    const QString date = words.locale.toString(backup.created.toLocalTime(), words.dateFormat);
    QMessageBox question(
        QMessageBox::Question, words.restore,
        words.restoreQuestion.arg(date).arg(backup.recipes).arg(m_context.store.recordCount()),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("RestoreQuestion"));
    question.setDefaultButton(QMessageBox::No);
    return m_context.platform.execModal(question) == QMessageBox::Yes;
}

void AboutTab::restoreChosenBackup()
{
    const QString file = chooseBackupFile("RestoreFileDialog", false);
    if (file.isEmpty())
        return;
    const BackupWords &words = backupWords(m_language);
    QString replaced;
    try {
        replaced = restoreBackup(file, m_context.dataDir,
                                 [this](const BackupSummary &summary) { return askToRestore(summary); });
    } catch (const Error &error) {
        m_context.platform.showMessage(words.restoreRefused + QLatin1Char('\n') + error.text());
        return;
    }
    if (replaced.isEmpty())
        return; // the user kept the collection
    m_context.platform.showMessage(
        words.restoreDone.arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(replaced)));
    Q_EMIT collectionRestored();
}

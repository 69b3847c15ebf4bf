#pragma once

#include "ui/common/LanguageBox.h"
#include "core/common/Language.h"

#include <QWidget>

struct AppContext;
struct BackupSummary;
class QComboBox;
class QLabel;
class QPushButton;

// The "About" tab: the info and donation buttons above the language, font name and font size boxes,
// and below them the backup and restore buttons and the button that serves the collection to phones.
class AboutTab : public QWidget {
    Q_OBJECT
public:
    explicit AboutTab(AppContext &context, QWidget *parent = nullptr);

    QComboBox *languageBox() const { return TntComboBox7; }
    QComboBox *fontNameBox() const { return ComboBox1; }
    QComboBox *fontSizeBox() const { return ComboBox2; }
    QPushButton *serveButton() const { return ServeButton; } // serving to phones and tablets
    QPushButton *restoreButton() const { return RestoreButton; }
    void setWordsLanguage(Language language); // the words the language files have no lines for

Q_SIGNALS:
    void infoRequested();      // Button1
    void donationRequested();  // Button2
    void collectionRestored(); // the data files were replaced: what the window shows is stale

private:
    void backUpToChosenFile();
    void restoreChosenBackup();
    // Whether the checked backup may replace the collection; the user is asked.
    bool askToRestore(const BackupSummary &backup);
    // The file the user chooses in a file dialog of that name; empty when cancelled.
    QString chooseBackupFile(const char *objectName, bool saving);
    QString restoreCaption() const; // of the restore button and its question

    AppContext &m_context;
    Language m_language = Language::English;
    QPushButton *Button1;
    QPushButton *Button2;
    QWidget *Panel15;
    QLabel *Label1;
    LanguageBox *TntComboBox7;
    QLabel *TntLabel3;
    QComboBox *ComboBox1;
    QLabel *TntLabel4;
    QComboBox *ComboBox2;
    QPushButton *BackupButton;
    QPushButton *RestoreButton;
    QPushButton *ServeButton;
};

#pragma once

#include "core/common/Language.h"
#include "ui/common/LanguageBox.h"

#include <QList>
#include <QWidget>

#include <utility>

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

    QComboBox *languageBox() const { return m_languageBox; }
    QComboBox *fontNameBox() const { return m_fontNameBox; }
    QComboBox *fontSizeBox() const { return m_fontSizeBox; }
    QPushButton *serveButton() const { return m_serveButton; } // serving to phones and tablets
    QPushButton *restoreButton() const { return m_restoreButton; }
    QList<std::pair<QLabel *, QWidget *>> labelFields() const; // each label with the box it names
    void setWordsLanguage(Language language); // the words the language files have no lines for

Q_SIGNALS:
    void infoRequested();      // the Info button
    void donationRequested();  // the Donate button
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
    QPushButton *m_infoButton;
    QPushButton *m_donateButton;
    QWidget *m_separator;
    QLabel *m_languageLabel;
    LanguageBox *m_languageBox;
    QLabel *m_fontNameLabel;
    QComboBox *m_fontNameBox;
    QLabel *m_fontSizeLabel;
    QComboBox *m_fontSizeBox;
    QPushButton *m_backupButton;
    QPushButton *m_restoreButton;
    QPushButton *m_serveButton;
};

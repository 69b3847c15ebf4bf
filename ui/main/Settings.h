#pragma once

#include "core/common/InterfaceLanguage.h"
#include "core/common/LanguageSettingsFile.h"
#include "ui/main/SettingsActions.h"

#include <QSet>
#include <QString>
#include <QStringList>

struct AppContext;
class QComboBox;
class MainWindow;
class SearchWindow;
class DatePickerWindow;
class PrintWindow;

// Names of the files in a folder without their extensions; empty when the folder is missing.
QStringList ListLanguageFiles(const QString &folder);

// Selects the first entry equal to text ignoring letter case; none: no selection.
void selectByText(QComboBox &box, const QString &text);

// "Lang.ini", the language files and the labelling of every control.
class Settings : public SettingsActions {
public:
    Settings(AppContext &context, MainWindow &main, SearchWindow &search, DatePickerWindow &date,
             PrintWindow &print);

    void applyAtStartUp(); // the start-up language step, run as the print window is created
    void ApplyLanguageTexts();
    void SaveSettings() override;
    void switchLanguage() override;
    void applyFontName() override;
    QString CommunityLanguage() const override;

private:
    void FillCategoryBoxes();
    bool restoreFromLangIni(); // false when there is no "Lang.ini"
    void loadLanguage(const QString &name);
    void loadChosenLanguage();
    void writeLangIni();
    void reportLanguageProblem(const QString &text);
    QString languageFolder() const;

    AppContext &m_context;
    MainWindow &m_main;
    SearchWindow &m_search;
    DatePickerWindow &m_date;
    PrintWindow &m_print;
    QSet<QString> m_reported; // each language-file problem is told once
    LanguageSettingsFile m_langIni;
    InterfaceLanguage m_interfaceLanguage;
};

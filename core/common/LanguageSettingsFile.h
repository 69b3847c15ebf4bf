#pragma once

#include "core/common/FileIO.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The lines of "Lang.ini", in file order.
enum class LanguageSetting : int {
    Language = 0,   // the language file's name without ".txt"
    FontName = 1,   // the windows' font family
    Height = 2,     // the main window's height
    Width = 3,      // the main window's width
    FontSize = 4,   // the recipe page's font size, as its box shows it
    PanelWidth = 5, // the left panels
    TreeWidth = 6,  // the folder tree
};

// What the window writes into "Lang.ini".
struct LanguageSettings {
    std::optional<QString> language; // nullopt: the language line as read stays
    QString fontName;
    int height = 0, width = 0;
    QString fontSize;
    int panelWidth = 0, treeWidth = 0;
};

// "Lang.ini": the window's settings, one a line in the Windows ANSI code page, CR LF after each. The
// window restores and saves them; the command line takes its language and the page's font from them.
class LanguageSettingsFile {
public:
    explicit LanguageSettingsFile(const QString &dataDir); // dataDir ends with '/'

    // False when the file is missing; throws Error when it cannot be read (it is then never written).
    bool load();
    // A line as read; nullopt past the file's last line.
    std::optional<QByteArray> line(LanguageSetting setting) const;
    std::optional<QString> text(LanguageSetting setting) const;
    // nullopt past the last line or when the line is not exactly a decimal number.
    std::optional<int> number(LanguageSetting setting) const;

    // Replaces the file whole; throws Error when it cannot be written.
    void save(const LanguageSettings &settings) const;

private:
    DataFile m_file;
    QList<QByteArray> m_lines;
};

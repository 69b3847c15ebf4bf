#pragma once

#include <QString>

// What the command line takes from the window's settings file "Lang.ini": the chosen language and
// the recipe page's font. Missing or unreadable lines leave the program's defaults.
struct SavedSettings {
    QString language = QStringLiteral("English");
    QString fontName = QStringLiteral("Arial");
    QString fontSize = QStringLiteral("2");
};

SavedSettings readSavedSettings(const QString &dataDir);

#pragma once

#include <QString>

// What the main window's controls ask of the settings: the window wires its boxes to these
// without knowing the settings, which in turn label and size the window.
class SettingsActions {
public:
    virtual void switchLanguage() = 0; // the language box: load the chosen file, label every control, save
    virtual void applyFontName() = 0;  // the font box: every window takes the family, then it is saved
    virtual void SaveSettings() = 0;
    virtual QString CommunityLanguage() const = 0;

protected:
    ~SettingsActions() = default;
};

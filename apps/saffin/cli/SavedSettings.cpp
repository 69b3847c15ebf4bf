#include "apps/saffin/cli/SavedSettings.h"

#include "core/common/Error.h"
#include "core/common/LanguageSettingsFile.h"

SavedSettings readSavedSettings(const QString &dataDir)
{
    SavedSettings settings;
    LanguageSettingsFile file(dataDir);
    try {
        if (!file.load())
            return settings;
    } catch (const Error &) {
        // An unreadable "Lang.ini" leaves the program's defaults, as at start-up.
        return settings;
    }
    // Unlike the window, which stops at the first missing or unusable line, each setting is taken on
    // its own: a blank line leaves its default.
    const auto take = [&](LanguageSetting setting, QString &value) {
        if (const auto line = file.line(setting); line && !line->trimmed().isEmpty())
            value = *file.text(setting);
    };
    take(LanguageSetting::Language, settings.language);
    take(LanguageSetting::FontName, settings.fontName);
    take(LanguageSetting::FontSize, settings.fontSize);
    return settings;
}

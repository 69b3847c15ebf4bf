#include "apps/saffin/cli/SavedSettings.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"

SavedSettings readSavedSettings(const QString &dataDir)
{
    SavedSettings settings;
    try {
        if (const auto ini = readFileIfExists(dataDir + QStringLiteral("Lang.ini"))) {
            const QList<QByteArray> lines = splitLines(*ini);
            const auto take = [&](int line, QString &value) {
                if (line < lines.size() && !lines[line].trimmed().isEmpty())
                    value = fromAnsi(lines[line]);
            };
            take(0, settings.language);
            take(1, settings.fontName);
            take(4, settings.fontSize);
        }
    } catch (const Error &) {
        // An unreadable "Lang.ini" leaves the program's defaults, as at start-up.
    }
    return settings;
}

/*
 * Reads and writes Lang.ini as raw lines addressed by the values of LanguageSetting. load splits
 * the file's bytes into lines, and line, text and number read one line by its position. save
 * writes all seven lines back in that order. load must come before save for the language line to
 * be kept when the settings give none.
 */
#include "core/common/LanguageSettingsFile.h"

#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"

LanguageSettingsFile::LanguageSettingsFile(const QString &dataDir)
    : m_file(dataDir + QStringLiteral("Lang.ini"))
{
}

bool LanguageSettingsFile::load()
{
    // Cleared first, so after a missing file every setting reads as nullopt.
    m_lines.clear();
    const std::optional<QByteArray> bytes = m_file.load();
    if (!bytes)
        return false;
    m_lines = splitLines(*bytes);
    return true;
}

std::optional<QByteArray> LanguageSettingsFile::line(LanguageSetting setting) const
{
    const qsizetype at = qsizetype(setting);
    // The enum's value is the line index. A file with fewer lines gives nullopt for the lines it
    // lacks.
    return at < m_lines.size() ? std::optional(m_lines.at(at)) : std::nullopt;
}

std::optional<QString> LanguageSettingsFile::text(LanguageSetting setting) const
{
    const std::optional<QByteArray> bytes = line(setting);
    return bytes ? std::optional(fromAnsi(*bytes)) : std::nullopt;
}

std::optional<int> LanguageSettingsFile::number(LanguageSetting setting) const
{
    const std::optional<QByteArray> bytes = line(setting);
    if (!bytes)
        return std::nullopt;
    bool ok = false;
    const int value = bytes->toInt(&ok);
    // A line with spaces around its digits is refused even where toInt would read it, so " 640"
    // gives nullopt while "640" gives 640.
    if (!ok || bytes->trimmed() != *bytes)
        return std::nullopt;
    return value;
}

void LanguageSettingsFile::save(const LanguageSettings &settings) const
{
    // The order of this list is the file's line order and must match the values of
    // LanguageSetting.
    const QList<QByteArray> lines = {
        settings.language ? toAnsi(*settings.language)
                          : line(LanguageSetting::Language).value_or(QByteArray()),
        toAnsi(settings.fontName),
        QByteArray::number(settings.height),
        QByteArray::number(settings.width),
        toAnsi(settings.fontSize),
        QByteArray::number(settings.panelWidth),
        QByteArray::number(settings.treeWidth),
    };
    m_file.save(joinLinesCrLf(lines));
}

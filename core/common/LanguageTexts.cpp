/*
 * Holds the chosen language file's lines and answers each text index from them, falling back to
 * the English texts built into the program for indices past the file's end.
 */
#include "core/common/LanguageTexts.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"

#include <QFile>

void LanguageTexts::load(const QString &path)
{
    // Both members are assigned only after the read succeeds, so a throw from readWholeFile leaves
    // the table and the path as they were.
    m_lines = splitTextLines(decodeWithByteOrderMark(readWholeFile(path)));
    m_path = path;
}

QString LanguageTexts::text(int index) const
{
    if (index >= 0 && index < m_lines.size())
        return m_lines.at(index);
    const QStringList &fallback = builtIn();
    // An index outside both tables, such as -1, gives an empty string.
    return index >= 0 && index < fallback.size() ? fallback.at(index) : QString();
}

const QStringList &LanguageTexts::builtIn()
{
    static const QStringList lines = [] {
        QFile file(QStringLiteral(":/saffin/English.txt"));
        file.open(QIODevice::ReadOnly);
        return splitTextLines(decodeWithByteOrderMark(file.readAll()));
    }();
    return lines;
}

bool isLanguageName(const QString &name)
{
    // Refuses the empty name, "." and "..", any slash or backslash, and NUL, so a name cannot
    // reach outside the Languages folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

/*
 * Reads and writes the shopping list file and evens out its line breaks. Loading decodes the bytes
 * by their byte order mark and turns every break into '\n'. Saving turns the breaks into CR LF and
 * encodes the text as UTF-16 LE with its mark. recipeBlockFor builds the text that appending a
 * recipe adds at the end.
 */
#include "core/planner/ShoppingListFile.h"

#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"

#include <QStringList>

ShoppingListFile::ShoppingListFile(const QString &dataDir) : m_file(dataDir + QStringLiteral("EList.dat")) {}

std::optional<QString> ShoppingListFile::load()
{
    const std::optional<QByteArray> bytes = m_file.load();
    if (!bytes)
        return std::nullopt;
    return withListBreaks(decodeWithByteOrderMark(*bytes));
}

void ShoppingListFile::save(const QString &text) const
{
    m_file.save(encodeUtf16LeWithMark(withCrLfBreaks(text)));
}

QString withListBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // This runs after the CR LF pass, so any '\r' left here is a break on its own and not half of
    // a pair. In the other order "a\r\nb" would become "a\n\nb", two breaks.
    text.replace(u'\r', u'\n');
    text.replace(QChar(QChar::LineSeparator), u'\n');
    return text;
}

QString withCrLfBreaks(const QString &text)
{
    // Evening out the breaks first keeps an existing CR LF from turning into CR CR LF.
    return withListBreaks(text).replace(u'\n', QStringLiteral("\r\n"));
}

QString recipeBlockFor(const QString &listText, QByteArrayView name, QByteArrayView ingredients)
{
    QStringList lines = {QStringLiteral("--------"), QString(), QString::fromUtf8(name), QString()};
    for (const QByteArray &line : splitLines(ingredients))
        lines.append(QString::fromUtf8(line));
    lines << QString() << QString() << QString();

    // Each line goes in as a new last line; a last line without its break gets one first.
    QString block =
        listText.isEmpty() || listText.endsWith(u'\n') || listText.endsWith(QChar(QChar::LineSeparator))
            ? QString()
            : QStringLiteral("\n");
    return block + lines.join(u'\n') + u'\n';
}

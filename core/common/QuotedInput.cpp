/*
 * Shortens outside texts and long lists of problems for use in messages.
 */
#include "core/common/QuotedInput.h"

#include <QCoreApplication>

QString quotedInput(const QString &text)
{
    if (text.size() <= kQuotedInputLength)
        return text;
    qsizetype cut = kQuotedInputLength;
    // The cut moves back one unit when it would split a surrogate pair: a 300-unit text whose
    // 200th unit is a high surrogate keeps 199 units plus the ellipsis.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QStringList summedUp(const QStringList &lines, int shown)
{
    // Eleven lines with shown 10 come back whole; twelve become ten lines plus "… and 2 more".
    if (lines.size() <= shown + 1)
        return lines;
    QStringList kept = lines.first(shown);
    kept.append(QCoreApplication::translate("QuotedInput", "… and %L1 more").arg(lines.size() - shown));
    return kept;
}

/*
 * Turns a wanted name into a single file or folder name. UniqueFileNames builds on it to hand out
 * names that differ ignoring case, shortening the base so that a " (n)" suffix still fits.
 */
#include "core/export/SafeFileName.h"

#include <QRegularExpression>

namespace {

bool isForbidden(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c);
}

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 name a device on Windows, also with an extension.
bool isReservedOnWindows(const QString &name)
{
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

QString withoutTrailingDotsAndSpaces(QString name)
{
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    return name;
}

// At most `length` characters, never cutting a surrogate pair in two.
QString cut(const QString &name, int length)
{
    if (name.size() <= length)
        return name;
    // If the last unit kept is a high surrogate, its low half would be cut away, so one unit fewer
    // is kept.
    if (name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

} // namespace

QString safeFileName(const QString &wanted)
{
    QString name;
    for (const QChar c : wanted)
        name.append(isForbidden(c) ? QLatin1Char('_') : c);
    // Trailing dots and spaces are removed after the cut, because the cut can leave new ones at
    // the end.
    name = withoutTrailingDotsAndSpaces(cut(name.trimmed(), kMaxFileNameLength));
    if (name.isEmpty())
        return QStringLiteral("_");
    // For example, "con.txt" becomes "_con.txt".
    if (isReservedOnWindows(name))
        name.prepend(QLatin1Char('_'));
    return name;
}

QString UniqueFileNames::take(const QString &wanted)
{
    const QString base = safeFileName(wanted);
    QString name = base;
    // "Soup" followed by "soup" gives "soup (2)"; n rises until the case-folded name is free.
    for (int n = 2; m_taken.contains(name.toCaseFolded()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = withoutTrailingDotsAndSpaces(cut(base, kMaxFileNameLength - int(suffix.size()))) + suffix;
    }
    m_taken.insert(name.toCaseFolded());
    return name;
}

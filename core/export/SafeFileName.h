#pragma once

#include <QSet>
#include <QString>

// A name that every common file system takes as one file or folder name: no / \ : * ? " < > | or
// control characters (each becomes '_'), no trailing dots or spaces, none of Windows' reserved
// device names, at most kMaxFileNameLength characters, never empty.
inline constexpr int kMaxFileNameLength = 80;
QString safeFileName(const QString &wanted);

// Hands out safe names that differ from each other also where letter case does not count:
// a name taken before gets " (2)", " (3)", ...
class UniqueFileNames {
public:
    QString take(const QString &wanted);

private:
    QSet<QString> m_taken; // case-folded
};

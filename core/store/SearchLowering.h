#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The lower case the search compares in: every character on its own through the simple mapping
// (QChar::toLower), so "İ" becomes "i" and a text never changes its length in characters.
// Bytes that are not UTF-8 decode to U+FFFD, as QString::fromUtf8 decodes them.
void appendSearchLowered(QByteArray &out, QByteArrayView utf8);
QByteArray searchLowered(QByteArrayView utf8);
QByteArray searchLoweredText(const QString &text); // UTF-8

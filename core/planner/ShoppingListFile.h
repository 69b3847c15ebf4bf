#pragma once

#include "core/common/FileIO.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

// "EList.dat": the shopping list as one text, UTF-16 LE with its mark and CR LF line breaks. The
// window's shopping list tab and the household pages both read and write it through this.
class ShoppingListFile {
public:
    explicit ShoppingListFile(const QString &dataDir); // dataDir ends with '/'

    // The text with '\n' between lines; nullopt when the file is missing. Throws Error when unreadable.
    std::optional<QString> load();
    // Writes the text (lines apart by '\n', '\r' or U+2028) whole through the safe writer.
    void save(const QString &text) const;

    const QString &path() const { return m_file.path(); }

private:
    DataFile m_file;
};

// The list's text with every break as '\n', and as CR LF (as the file holds it).
QString withListBreaks(QString text);
QString withCrLfBreaks(const QString &text);

// What appending a recipe adds to the end of the list: the separator, the name and the ingredients,
// each a new line, with a break first when the list's last line has none.
QString recipeBlockFor(const QString &listText, QByteArrayView name, QByteArrayView ingredients);

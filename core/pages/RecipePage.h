#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class LanguageTexts;

struct RecipePageFont {
    QString name; // text of the font name box
    QString size; // text of the font size box, "1" to "6"
};

// A recipe page's lines between the opening of its body and its closing: name, author, the
// picture when pictureSource is not empty, the sized body font and the two sections, the font left
// open. Values are inserted as they are given.
QList<QByteArray> RecipePageLines(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                                  QByteArrayView pictureSource, QByteArrayView ingredients,
                                  const QString &fontSize, const LanguageTexts &texts);

// The bytes of "Rezept.htm" for one recipe.
QByteArray RenderRecipePage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                            bool hasPicture, QByteArrayView ingredients, const RecipePageFont &font,
                            const LanguageTexts &texts);

/*
 * Checks the import format table: the dialog filter lists every suffix in table order, each suffix
 * maps to exactly one format regardless of case, and only the JSON and Cooklang formats expect
 * pictures beside the file.
 */
#include "core/import/ImportFormats.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ImportFormats, TheFileDialogFiltersEveryExtensionInTableOrder)
{
    EXPECT_EQ(
        importFileFilter(),
        QStringLiteral("*.html *.htm *.json *.mmf *.mxp *.txt *.paprikarecipes *.paprikarecipe *.cook"));
}

TEST(ImportFormats, EachExtensionChoosesOneFormatWhateverItsCase)
{
    QSet<QString> seen;
    for (const ImportFormat &format : importFormats())
        for (const QString &suffix : format.suffixes) {
            EXPECT_FALSE(seen.contains(suffix)) << suffix.toStdString();
            seen.insert(suffix);
            // The upper-cased suffix after a dotted folder shows that lookup ignores case and the
            // folder's dot. The names below have no suffix, an unknown one, a trailing ".bak", or
            // ".cook" only as a folder.
            EXPECT_EQ(importFormatOf(QStringLiteral("folder.x/Recipe.") + suffix.toUpper()), &format);
        }
    for (const char *name : {"recipe", "recipe.jpg", "recipe.json.bak", ".cook/readme"})
        EXPECT_EQ(importFormatOf(QString::fromLatin1(name)), nullptr) << name;
}

TEST(ImportFormats, PicturesBesideOnlySchemaJsonAndCooklang)
{
    for (const auto &[name, beside] : {std::pair{"a.json", true},
                                       {"a.cook", true},
                                       {"a.html", false},
                                       {"a.mmf", false},
                                       {"a.paprikarecipes", false}})
        EXPECT_EQ(importFormatOf(QString::fromLatin1(name))->picturesBeside, beside) << name;
}

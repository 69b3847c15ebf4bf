/*
 * Exports recipes from a temporary store as recipe folders and as a single cookbook page. It then
 * checks the names, the schema.org JSON, refusals, full-disk behaviour, and that importing the
 * folders again yields equal recipes. OpenStore readies a store in its own temporary folder, and
 * add hands a picture over through temp2.jpg. recipe builds a fixed German recipe with the given
 * name, dimension and category bits. partsOf and valuesOf reduce a record to what a round trip
 * must keep, so source and target can be compared as sorted lists.
 */
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/export/Cookbook.h"
#include "core/export/RecipeFolders.h"
#include "core/export/SafeFileName.h"
#include "core/import/SourceFiles.h"
#include "core/import/StoreImport.h"
#include "core/kitchen/RecipeParts.h"
#include "core/store/RecipeStore.h"
#include "tests/support/InterchangeSupport.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using Values = std::tuple<QByteArray, QByteArray, QByteArray, QByteArray, QByteArray, QByteArray, QByteArray,
                          QByteArray>;

// A recipe's parts, each text with its white space tidied: what a round trip keeps of the texts.
QByteArray partsOf(const RecipeStore &store, int record)
{
    // The stored texts are read as UTF-8 and split into the recipe's parts. Two records then
    // compare equal when their parts match, even if white space inside a text differs.
    const RecipeParts parts = readRecipeParts(QString::fromUtf8(store.ingredientsOf(record)),
                                              QString::fromUtf8(store.preparationOf(record)));
    QStringList all = parts.introduction + parts.facts + parts.notes + QStringList{parts.source};
    for (const IngredientGroup &group : parts.ingredients)
        all += QStringList{QStringLiteral("["), group.heading} + group.notes + group.lines;
    for (const StepSection &section : parts.sections)
        all += QStringList{QStringLiteral("("), section.heading} + section.steps;
    // simplified trims both ends and folds each inner run of white space into one space.
    for (QString &text : all)
        text = text.simplified();
    return all.join(QLatin1Char('|')).toUtf8();
}

// Every value a round trip must keep, by record.
Values valuesOf(const RecipeStore &store, int record, QByteArray name)
{
    // Takes the field's stored line as bytes. The name comes from the caller so that names the
    // import renamed can still be compared.
    const auto line = [&](int field) { return store.line(record, field).toByteArray(); };
    return {name,
            line(FieldAuthor),
            line(FieldDimension),
            line(FieldCategories),
            line(FieldLanguage),
            partsOf(store, record),
            {},
            store.pictureOf(record).value_or(QByteArray())};
}

// Recipes read back into a store as an English user's import adds them.
ImportOutcome importAsEnglish(RecipeStore &store, const QList<ImportedRecipe> &recipes)
{
    // Categories are matched against the language files in the source tree's Languages folder.
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    return importRecipes(store, recipes, ImportContext{matcher, QStringLiteral("English"), {}});
}

class OpenStore {
public:
    // dir is declared before store, so its path exists when store is built from it.
    OpenStore() : store(dir.path() + QLatin1Char('/'))
    {
        store.loadIndex();
        store.openData();
        store.loadDeletedNames();
    }

    void add(const NewRecipe &recipe, const QByteArray &picture = {})
    {
        // The picture setting is always replaced from the argument, so a recipe gets a picture
        // only when bytes are given.
        NewRecipe withPicture = recipe;
        withPicture.picture = picture.isEmpty() ? PictureFrom::Nothing : PictureFrom::HandOverFile;
        if (!picture.isEmpty())
            writeFileAtomically(dir.filePath(QStringLiteral("temp2.jpg")), picture);
        store.addRecipe(withPicture);
    }

    QTemporaryDir dir;
    RecipeStore store;
};

// Every recipe built here shares the same texts: a group heading, an ampersand, a degree sign and
// angle brackets that HTML must escape.
NewRecipe recipe(const char *name, const char *dimension, const char *bits, const char *language = "German",
                 const char *author = "Jörg Müller")
{
    return NewRecipe{"200 g Mehl\r\n2 Eier\r\n\r\nFür die Soße:\r\nSalz & Pfeffer",
                     "Alles verrühren.\r\n\r\nBei 180 °C <20 Minuten> backen.\r\nAbkühlen lassen.\r\n",
                     name,
                     author,
                     dimension,
                     bits,
                     language,
                     PictureFrom::Nothing,
                     true};
}

// The recipe, added as the only one, as the export writes it, and the file it is in.
QJsonObject exportedJson(OpenStore &source, const NewRecipe &written, const QTemporaryDir &out, QString &file)
{
    // The recipe is record 0 only when the store was empty before this call.
    source.add(written);
    const QString name = QString::fromUtf8(written.name);
    exportRecipeFolders(source.store, {0}, out.filePath(QStringLiteral("x")));
    // The path uses the recipe's name as given, so it holds only for names the folder naming
    // leaves unchanged.
    file = out.filePath(QStringLiteral("x/") + name + QStringLiteral("/recipe.json"));
    return QJsonDocument::fromJson(readWholeFile(file)).object();
}

QStringList folderNames(const QString &folder)
{
    // Only subfolders, sorted so that comparisons do not depend on listing order.
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

TEST(Export, FoldersReadBackThroughTheImportAsEqualRecipes)
{
    OpenStore source;
    const QByteArray picture = jpegPicture(240, 180);
    // Every dimension, one value, several and all values set, both languages, pictures or none,
    // names that clash as folder names and names carried twice.
    source.add(recipe("Käsespätzle", "1", "010000"), picture);
    // Same name as the first recipe, so its folder becomes "Käsespätzle (2)".
    source.add(recipe("Käsespätzle", "2", "00000011"));
    source.add(recipe("Suppe: heiß?", "3", "100001", "English", "Ann O'Neil"), jpegPicture(300, 300));
    // A different name from the previous recipe, but both become "Suppe_ heiß_" once ':', '*' and
    // '?' are replaced, so this one takes " (2)".
    source.add(recipe("Suppe* heiß?", "4", "111111111111111111111"));
    source.add(recipe("Torte", "5", "010"));
    // Differs from "Torte" only in case, yet it still gets "TORTE (2)", because folder names clash
    // regardless of case.
    source.add(recipe("TORTE", "6", "10000000000000000000001", "English"), picture);
    source.add(recipe("Crème brûlée & <b>Café</b>", "4", "001000000000000000010"));
    // A reserved device name, for which the folder gets a leading underscore.
    source.add(recipe("CON", "6", "00000000000000000000010"));

    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("Rezepte"));
    // An empty selection passed to recordsToExport gives every record, here all eight.
    const ExportOutcome outcome =
        exportRecipeFolders(source.store, recordsToExport(source.store, {}), output);
    EXPECT_EQ(outcome.written.size(), 8);
    EXPECT_TRUE(outcome.failures.isEmpty());
    // Joined and compared as one string so that a mismatch prints every name. The expected list is
    // given in sorted order to match folderNames.
    EXPECT_EQ(folderNames(output).join(u'|').toStdString(),
              (QStringList{QStringLiteral("Crème brûlée & _b_Café__b_"), QStringLiteral("Käsespätzle"),
                           QStringLiteral("Käsespätzle (2)"), QStringLiteral("Suppe_ heiß_"),
                           QStringLiteral("Suppe_ heiß_ (2)"), QStringLiteral("TORTE (2)"),
                           QStringLiteral("Torte"), QStringLiteral("_CON")})
                  .join(u'|')
                  .toStdString());
    // The first recipe's picture is stored as full.jpg, byte for byte.
    EXPECT_EQ(readWholeFile(output + QStringLiteral("/Käsespätzle/full.jpg")), picture);
    // A recipe without a picture gets no full.jpg.
    EXPECT_FALSE(QFile::exists(output + QStringLiteral("/Käsespätzle (2)/full.jpg")));
    // Nothing of the work is left beside the export.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Rezepte")});

    OpenStore target;
    // The export folder is read in the same way an import reads it.
    const ImportBatch batch = readImportPath(output);
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(u'\n').toStdString();
    const ImportOutcome imported = importAsEnglish(target.store, batch.recipes);
    EXPECT_TRUE(imported.failures.isEmpty()) << imported.failures.join(u'\n').toStdString();

    // Both lists are sorted before comparison because the import may add recipes in another order
    // than the source holds them.
    QList<Values> before, after;
    for (int r = 0; r < source.store.recordCount(); ++r)
        before.append(valuesOf(source.store, r, source.store.line(r, FieldName).toByteArray()));
    for (int r = 0; r < target.store.recordCount(); ++r) {
        // The second recipe of a name comes back under the next free one, as every import names it.
        QByteArray name = target.store.line(r, FieldName).toByteArray();
        // Cutting only a " (2)" ending is enough because no name occurs more than twice in the
        // source.
        if (name.endsWith(" (2)"))
            name.chop(4);
        after.append(valuesOf(target.store, r, name));
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST(Export, RecipeJsonIsSchemaOrgWithEnglishLabels)
{
    OpenStore source;
    // Category bits with the first and last set, which the JSON lists as two cuisines.
    source.add(recipe("Gulasch", "4", "100000000000000000001", "German"), jpegPicture(50, 40));
    QTemporaryDir out;
    exportRecipeFolders(source.store, {0}, out.filePath(QStringLiteral("x")));
    const QJsonObject json =
        QJsonDocument::fromJson(readWholeFile(out.filePath(QStringLiteral("x/Gulasch/recipe.json"))))
            .object();
    EXPECT_EQ(json[QStringLiteral("@type")].toString(), QStringLiteral("Recipe"));
    EXPECT_EQ(json[QStringLiteral("author")][QStringLiteral("@type")].toString(), QStringLiteral("Person"));
    EXPECT_EQ(json[QStringLiteral("author")][QStringLiteral("name")].toString(),
              QStringLiteral("Jörg Müller"));
    // The store's language name "German" goes out as its language code.
    EXPECT_EQ(json[QStringLiteral("inLanguage")].toString(), QStringLiteral("de"));
    EXPECT_EQ(json[QStringLiteral("recipeCuisine")].toArray(),
              (QJsonArray{QStringLiteral("German"), QStringLiteral("International")}));
    // JSON carries plain text: nothing is escaped for HTML.
    EXPECT_EQ(json[QStringLiteral("recipeIngredient")].toArray(),
              (QJsonArray{QStringLiteral("200 g Mehl"), QStringLiteral("2 Eier"),
                          QStringLiteral("Für die Soße:"), QStringLiteral("Salz & Pfeffer")}));
    // A blank line parts the steps: a paragraph is one step.
    const QJsonArray steps = json[QStringLiteral("recipeInstructions")].toArray();
    // The preparation has one blank line, so the text before it and the text after it each form
    // one step.
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0][QStringLiteral("@type")].toString(), QStringLiteral("HowToStep"));
    // The lines of one paragraph are joined with a space.
    EXPECT_EQ(steps[1][QStringLiteral("text")].toString(),
              QStringLiteral("Bei 180 °C <20 Minuten> backen. Abkühlen lassen."));
    // Nothing in this preparation becomes a description, so the key is left out rather than
    // written empty.
    EXPECT_FALSE(json.contains(QStringLiteral("description")));
    // The picture is named relative to the recipe's own folder.
    EXPECT_EQ(json[QStringLiteral("image")].toString(), QStringLiteral("full.jpg"));
}

TEST(Export, RecipeJsonHoldsPlainTextThatReadsBackUnchanged)
{
    OpenStore source;
    // A name full of characters a file name may not hold, and an author with an ampersand.
    NewRecipe written = recipe("Brot/Brötchen: \"Omas\" Art?", "1", "010000", "German", "Tom & Jerry");
    // Ingredients that look like HTML, to show they are neither escaped nor decoded in JSON.
    written.ingredients = "500 g Mehl &amp; Salz\r\n<b>1</b> Ei";
    source.add(written);
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("x"));
    exportRecipeFolders(source.store, {0}, output);
    // The folder name is taken from the listing because it differs from the recipe's name.
    const QString file =
        output + QStringLiteral("/") + folderNames(output).value(0) + QStringLiteral("/recipe.json");
    const QJsonObject json = QJsonDocument::fromJson(readWholeFile(file)).object();
    // The JSON keeps the name as written, not the folder's form of it.
    EXPECT_EQ(json[QStringLiteral("name")].toString(), QStringLiteral("Brot/Brötchen: \"Omas\" Art?"));
    EXPECT_EQ(json[QStringLiteral("author")][QStringLiteral("name")].toString(),
              QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(json[QStringLiteral("recipeIngredient")].toArray(),
              (QJsonArray{QStringLiteral("500 g Mehl &amp; Salz"), QStringLiteral("<b>1</b> Ei")}));
    EXPECT_EQ(json[QStringLiteral("recipeInstructions")].toArray().at(1)[QStringLiteral("text")].toString(),
              QStringLiteral("Bei 180 °C <20 Minuten> backen. Abkühlen lassen."));

    // The single recipe.json file, not its folder, is handed to the import.
    const ImportBatch batch = readImportPath(file);
    ASSERT_EQ(batch.recipes.size(), 1);
    OpenStore target;
    EXPECT_TRUE(importAsEnglish(target.store, batch.recipes).failures.isEmpty());
    ASSERT_EQ(target.store.recordCount(), 1);
    EXPECT_EQ(valuesOf(target.store, 0, target.store.line(0, FieldName).toByteArray()),
              valuesOf(source.store, 0, source.store.line(0, FieldName).toByteArray()));
}

TEST(Export, RecipeJsonGivesBackWhatAPageGave)
{
    OpenStore source;
    NewRecipe written = recipe("Linseneintopf", "1", "001000");
    // A page-style preparation: an introduction line, servings, two times, nutrition, one step and
    // a source line.
    written.preparation =
        "Deftig und schnell.\r\nFür 4 Personen\r\nZubereitung: 1 Std. 30 Min.\r\nKochzeit: 20 Min.\r\n"
        "Pro Portion: 143 kcal, Fett 12 g, Eiweiß 9,5 g\r\nAlles kochen.\r\n"
        "Quelle: https://koch.example/linsen";
    QTemporaryDir out;
    QString file;
    const QJsonObject json = exportedJson(source, written, out, file);
    // The source line's address becomes url and the first line becomes the description, which
    // leaves a single step.
    EXPECT_EQ(json[QStringLiteral("url")].toString(), QStringLiteral("https://koch.example/linsen"));
    EXPECT_EQ(json[QStringLiteral("description")].toString(), QStringLiteral("Deftig und schnell."));
    EXPECT_EQ(json[QStringLiteral("recipeInstructions")].toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                      {QStringLiteral("text"), QStringLiteral("Alles kochen.")}}}));
    // "Für 4 Personen" goes out as the number alone.
    EXPECT_EQ(json[QStringLiteral("recipeYield")].toString(), QStringLiteral("4"));
    // The German times become ISO 8601 durations: 1 Std. 30 Min. is PT1H30M and 20 Min. is PT20M.
    EXPECT_EQ(json[QStringLiteral("prepTime")].toString(), QStringLiteral("PT1H30M"));
    EXPECT_EQ(json[QStringLiteral("cookTime")].toString(), QStringLiteral("PT20M"));
    // No total time was written, so none is made up from the other two.
    EXPECT_FALSE(json.contains(QStringLiteral("totalTime")));
    // The values keep their text as written, the decimal comma in 9,5 g included.
    EXPECT_EQ(json[QStringLiteral("nutrition")].toObject(),
              (QJsonObject{{QStringLiteral("@type"), QStringLiteral("NutritionInformation")},
                           {QStringLiteral("calories"), QStringLiteral("143 kcal")},
                           {QStringLiteral("fatContent"), QStringLiteral("12 g")},
                           {QStringLiteral("proteinContent"), QStringLiteral("9,5 g")}}));

    // Read back, the fields say nothing the lines do not already say.
    OpenStore target;
    EXPECT_TRUE(importAsEnglish(target.store, readImportPath(file).recipes).failures.isEmpty());
    ASSERT_EQ(target.store.recordCount(), 1);
    // The import rebuilds the same lines from the JSON fields, so the parts compare equal.
    EXPECT_EQ(valuesOf(target.store, 0, "Linseneintopf"), valuesOf(source.store, 0, "Linseneintopf"));
}

TEST(Export, RecipeJsonWithoutNutritionOfItsOwnGetsTheComputedFigures)
{
    OpenStore source;
    NewRecipe written = recipe("Pfannkuchen", "1", "001000");
    // Ingredients the computation knows, with four servings, so the figure is given per serving.
    written.ingredients = "250 g Mehl\r\n500 ml Milch\r\n3 Eier\r\n1 Prise Salz\r\n2 EL Butter";
    written.preparation = "Für 4 Personen\r\nAlles verrühren und ausbacken.";
    source.add(written);
    NewRecipe unknown = recipe("Zaubertrank", "1", "001000");
    // Unknown ingredients apart from the salt.
    unknown.ingredients = "3 Tassen Mondstaub\r\n1 Prise Salz";
    source.add(unknown);
    QTemporaryDir out;
    exportRecipeFolders(source.store, {0, 1}, out.filePath(QStringLiteral("x")));
    const QJsonObject nutrition =
        QJsonDocument::fromJson(readWholeFile(out.filePath(QStringLiteral("x/Pfannkuchen/recipe.json"))))
            .object()[QStringLiteral("nutrition")]
            .toObject();
    // Flour, milk, eggs and butter: about 1640 kcal for four.
    EXPECT_NEAR(nutrition[QStringLiteral("calories")].toString().section(u' ', 0, 0).toInt(), 410, 20);
    EXPECT_TRUE(nutrition[QStringLiteral("fatContent")].toString().endsWith(QStringLiteral(" g")));
    EXPECT_TRUE(nutrition[QStringLiteral("description")].toString().startsWith(
        QStringLiteral("Computed from the ingredient lines; 100% of their weight counted")));
    // The computed figures carry no servingSize key.
    EXPECT_FALSE(nutrition.contains(QStringLiteral("servingSize")));
    // Nothing known about most of it: no figure at all.
    EXPECT_FALSE(
        QJsonDocument::fromJson(readWholeFile(out.filePath(QStringLiteral("x/Zaubertrank/recipe.json"))))
            .object()
            .contains(QStringLiteral("nutrition")));
}

// An imported recipe's headed steps go out as HowToSections and its notes as tips, and come back the same.
TEST(Export, RecipeJsonKeepsSectionsAndNotesApart)
{
    OpenStore source;
    NewRecipe written = recipe("Char siu", "1", "001000", "English");
    // Blank-line paragraphs: an introduction, servings and time, two headed step groups, notes and
    // a source.
    written.preparation =
        "Smoky and sweet.\r\n\r\nServes 3\r\nTotal: 40 min\r\n\r\nMarinate the meat:\r\nMix the sauce.\r\n"
        "Coat the pork.\r\n\r\nRoast:\r\nRoast 35 minutes.\r\n\r\nNotes:\r\nSee note 1.\r\n\r\n"
        "Source: https://pork.example/char-siu";
    QTemporaryDir out;
    QString file;
    const QJsonObject json = exportedJson(source, written, out, file);
    // The introduction, the servings and the total time each go to their own field.
    for (const auto &[field, value] : {std::pair{"description", "Smoky and sweet."},
                                       std::pair{"recipeYield", "3"}, std::pair{"totalTime", "PT40M"}})
        EXPECT_EQ(json[QLatin1String(field)].toString(), QLatin1String(value)) << field;
    const QJsonArray steps = json[QStringLiteral("recipeInstructions")].toArray();
    // Three entries: the two headed groups as HowToSections and the notes as one tip.
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0][QStringLiteral("@type")].toString(), QStringLiteral("HowToSection"));
    EXPECT_EQ(steps[0][QStringLiteral("name")].toString(), QStringLiteral("Marinate the meat"));
    // The two lines under the first heading become two steps inside its section.
    EXPECT_EQ(steps[0][QStringLiteral("itemListElement")].toArray().size(), 2);
    EXPECT_EQ(steps[2][QStringLiteral("@type")].toString(), QStringLiteral("HowToTip"));

    OpenStore target;
    EXPECT_TRUE(importAsEnglish(target.store, readImportPath(file).recipes).failures.isEmpty());
    ASSERT_EQ(target.store.recordCount(), 1);
    // Compared as raw stored bytes, which is stricter than valuesOf, so blank lines and headings
    // must come back exactly.
    EXPECT_EQ(target.store.preparationOf(0), source.store.preparationOf(0))
        << "the import's layout comes back byte for byte";
}

TEST(Export, SafeFileNames)
{
    const struct {
        QString wanted, safe;
    } cases[] = {
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        {QStringLiteral("Tab\there\x01"), QStringLiteral("Tab_here_")},
        {QStringLiteral("Ende. . ."), QStringLiteral("Ende")},
        {QStringLiteral("  Leerzeichen  "), QStringLiteral("Leerzeichen")},
        {QStringLiteral("lpt1.txt"), QStringLiteral("_lpt1.txt")},
        {QStringLiteral("Aux"), QStringLiteral("_Aux")},
        {QStringLiteral("console"), QStringLiteral("console")},
        {QStringLiteral("..."), QStringLiteral("_")},
        {QString(), QStringLiteral("_")},
        {QString(100, QChar(u'ü')), QString(kMaxFileNameLength, QChar(u'ü'))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(safeFileName(c.wanted), c.safe) << c.wanted.toStdString();
    // A character outside the basic plane is never cut in half.
    const QString emoji = QString(kMaxFileNameLength - 1, QLatin1Char('x')) + QString::fromUtf8("🍰");
    // The emoji's surrogate pair would straddle the limit, so it is dropped whole and the result
    // is one character short of the limit.
    EXPECT_EQ(safeFileName(emoji), QString(kMaxFileNameLength - 1, QLatin1Char('x')));

    // Names are made unique regardless of case. The second and third take (2) and (3) and keep
    // their own case.
    UniqueFileNames names;
    EXPECT_EQ(names.take(QStringLiteral("Torte")), QStringLiteral("Torte"));
    EXPECT_EQ(names.take(QStringLiteral("torte")), QStringLiteral("torte (2)"));
    EXPECT_EQ(names.take(QStringLiteral("TORTE")), QStringLiteral("TORTE (3)"));
    // A long name is first cut to the limit.
    EXPECT_EQ(names.take(QString(100, QLatin1Char('y'))).size(), kMaxFileNameLength);
    // The second long name cuts its base by four to make room for " (2)", so the result still fits
    // the limit.
    EXPECT_EQ(names.take(QString(100, QLatin1Char('y'))),
              QString(kMaxFileNameLength - 4, QLatin1Char('y')) + QStringLiteral(" (2)"));
}

TEST(Export, AFolderInTheWayIsRefusedAndLeftAsItWas)
{
    OpenStore source;
    source.add(recipe("Brot", "1", "100000"));
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("mine"));
    // A folder that already holds a file must make the export throw.
    QDir().mkpath(output);
    writeFileAtomically(output + QStringLiteral("/notes.txt"), "keep");
    EXPECT_THROW(exportRecipeFolders(source.store, {0}, output), Error);
    // Nothing is added beside the folder or inside it, and the file inside keeps its bytes.
    EXPECT_EQ(folderNames(out.path()), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(readWholeFile(output + QStringLiteral("/notes.txt")), QByteArray("keep"));
    // An empty folder is taken.
    const QString empty = out.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    // A folder that exists but is empty is written into.
    EXPECT_EQ(exportRecipeFolders(source.store, {0}, empty).written.size(), 1);
    EXPECT_TRUE(QFile::exists(empty + QStringLiteral("/Brot/recipe.json")));
}

TEST(Export, AFullDiskLeavesNoExportThatLooksComplete)
{
    // A 512 KiB file system. Forty recipes whose pictures are each over 20 000 bytes need more
    // than 800 000 bytes, so both exports must run out of room.
    SmallDisk disk(512 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    OpenStore source;
    for (int i = 0; i < 40; ++i)
        source.add(recipe(QByteArray("Rezept " + QByteArray::number(i)).constData(), "1", "100000"),
                   jpegPicture(300, 300) + QByteArray(20'000, 'x'));
    const QList<int> all = recordsToExport(source.store, {});
    // Both the folder export and the cookbook export must throw on the full disk.
    EXPECT_THROW(exportRecipeFolders(source.store, all, disk.file(QStringLiteral("Export"))), Error);
    const LanguageTexts texts;
    const CookbookStyle style{
        {QStringLiteral("Arial"), QStringLiteral("3")}, texts, cookbookWords(Language::German)};
    EXPECT_THROW(exportCookbookHtml(source.store, all, disk.file(QStringLiteral("Buch.html")), style), Error);
    // Nothing but the language files: no folder, no page, no leftovers of the work.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Languages")});
}

TEST(Export, CookbookPageHasTitleContentsAndEachRecipeOnItsOwnPage)
{
    OpenStore source;
    const QByteArray picture = jpegPicture(120, 90);
    source.add(recipe("Zwiebelkuchen", "1", "100000"), picture);
    source.add(recipe("Apfelstrudel & Sahne", "1", "000010"));
    source.add(recipe("Äpfel im Schlafrock", "1", "000010"), picture);
    LanguageTexts texts;
    // The German texts are loaded so that headings come out as "Kochbuch", "Inhalt" and "Zutaten".
    texts.load(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/German.txt"));
    // Names in the order a German reader expects.
    const QLocale before;
    // The default locale is switched to German for sorting. The guard restores it when the test
    // ends, even after a failed assertion.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    const CookbookStyle style{
        {QStringLiteral("Georgia"), QStringLiteral("3")}, texts, cookbookWords(Language::German)};

    QTemporaryDir out;
    const QString page = out.filePath(QStringLiteral("Mein Kochbuch.html"));
    const ExportOutcome outcome =
        exportCookbookHtml(source.store, recordsToExport(source.store, {}), page, style);
    // Ä sorts with A here, so "Äpfel im" comes before "Apfelstrudel" because the space comes
    // before the s, and both come before Z.
    EXPECT_EQ(outcome.written,
              (QList<QByteArray>{"Äpfel im Schlafrock", "Apfelstrudel & Sahne", "Zwiebelkuchen"}));
    const QString html = QString::fromUtf8(readWholeFile(page));
    // The title and the recipe count, in German.
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Kochbuch</h1><p>3 Rezepte</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Inhalt</h2>")));
    EXPECT_TRUE(html.contains(QStringLiteral("FONT-FAMILY: Georgia")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page recipe\"")), 3);
    EXPECT_TRUE(html.contains(QStringLiteral("font-size: 18px")));
    // The name is HTML-escaped on the page, unlike in the JSON, and its lines end with CR LF.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<h2>Apfelstrudel &amp; Sahne</h2>\r\n<p class=\"author\">Jörg Müller</p>")));
    // The recipe's parts as parts: a group heading, numbered steps, a paragraph as one step.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<h2>Zutaten</h2>\r\n<ul class=\"ingredients\">\r\n<li>200 g Mehl</li>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Für die Soße</h3>")));
    // The lines of one paragraph are joined with <br> inside one numbered step, and the angle
    // brackets are escaped.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<li>Bei 180 °C &lt;20 Minuten&gt; backen.<br>Abkühlen lassen.</li>")));
    // No servings: the nutrition of the whole recipe, computed, in the cookbook's language.
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=\"facts\"><span class=\"computed\">≈ ")));
    EXPECT_TRUE(html.contains(QStringLiteral(" kcal für das ganze Rezept, Fett ")));
    // Pictures go to a folder named after the page plus _files, numbered by each recipe's place in
    // the sorted list. The second recipe has no picture, so 0002 is unused, and the space in the
    // link is percent-encoded.
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"Mein%20Kochbuch_files/0001.jpg\" alt=\"\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"Mein%20Kochbuch_files/0003.jpg\" alt=\"\">")));
    EXPECT_EQ(html.count(QStringLiteral("<img")), 2);
    // The picture is written unchanged.
    EXPECT_EQ(readWholeFile(out.filePath(QStringLiteral("Mein Kochbuch_files/0001.jpg"))), picture);

    // Exported again over the old one: the page and its pictures are replaced whole.
    source.store.deleteRecipe("Zwiebelkuchen");
    // After Zwiebelkuchen is deleted only Äpfel has a picture, so only 0001.jpg may remain and the
    // old 0003.jpg must be gone.
    exportCookbookHtml(source.store, recordsToExport(source.store, {}), page, style);
    EXPECT_EQ(QDir(out.filePath(QStringLiteral("Mein Kochbuch_files"))).entryList(QDir::Files),
              QStringList{QStringLiteral("0001.jpg")});
    // Only the page and its picture folder remain, with no work files beside them.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

} // namespace

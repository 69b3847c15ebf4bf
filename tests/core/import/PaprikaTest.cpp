/*
 * Builds recipe entries in memory and checks how readPaprikaArchive and readPaprikaRecipe read
 * them: fields mapped onto ImportedRecipe, photos decoded from base64, damaged entries reported
 * while the rest of an archive is kept, and size limits enforced while unpacking. Inputs are made
 * by paprikaJson, then gzipped and, for archives, packed with zipArchive, so each test builds the
 * same layers the readers take apart: zip, then gzip, then JSON.
 */
#include "core/import/Paprika.h"
#include "core/common/Error.h"
#include "tests/support/InterchangeSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Returns one recipe as compact JSON. The ingredient text holds an empty line that
// ExportWithPhotos expects to be dropped, and servings and prep time are given as fields that come
// back as leading preparation lines. The photo is added as base64 under photo_data only when bytes
// are given, so an empty photo leaves the key out.
QByteArray paprikaJson(const QString &name, const QByteArray &photo)
{
    QJsonObject recipe{{QStringLiteral("name"), name},
                       {QStringLiteral("source"), QStringLiteral("Oma's Kochbuch")},
                       {QStringLiteral("ingredients"), QStringLiteral("500 g Kartoffeln\n1 Zwiebel\n\nSalz")},
                       {QStringLiteral("directions"), QStringLiteral("Kartoffeln kochen.\nZwiebel braten.")},
                       {QStringLiteral("servings"), QStringLiteral("4 servings")},
                       {QStringLiteral("prep_time"), QStringLiteral("20 mins")},
                       {QStringLiteral("categories"),
                        QJsonArray{QStringLiteral("Side dish"), QStringLiteral("Vegetarian")}}};
    if (!photo.isEmpty())
        recipe.insert(QStringLiteral("photo_data"), QString::fromLatin1(photo.toBase64()));
    return QJsonDocument(recipe).toJson(QJsonDocument::Compact);
}

TEST(Paprika, ExportWithPhotos)
{
    // A real 40 by 30 JPEG from the test support, so the picture bytes the reader keeps can be
    // compared byte for byte.
    const QByteArray photo = jpegPicture(40, 30);
    const QByteArray archive = zipArchive({{QStringLiteral("Bratkartoffeln.paprikarecipe"),
                                            gzipped(paprikaJson(QStringLiteral("Bratkartoffeln"), photo))},
                                           {QStringLiteral("Kartoffelsalat.paprikarecipe"),
                                            gzipped(paprikaJson(QStringLiteral("Kartoffelsalat"), {}))}});
    // The limit is 1 << 20, that is 1 MiB, far above these small entries, so it plays no part
    // here.
    const ImportBatch batch = readPaprikaArchive(archive, 1 << 20, QStringLiteral("export.paprikarecipes"));
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(batch.recipes.size(), 2);
    const ImportedRecipe &first = batch.recipes[0];
    EXPECT_EQ(first.name, QStringLiteral("Bratkartoffeln"));
    EXPECT_EQ(first.author, QStringLiteral("Oma's Kochbuch"));
    EXPECT_EQ(first.pictureBytes, photo);
    EXPECT_EQ(first.ingredients, (QStringList{QStringLiteral("500 g Kartoffeln"), QStringLiteral("1 Zwiebel"),
                                              QStringLiteral("Salz")}));
    // "4 servings" comes back as "Serves 4" and prep_time as "Preparation: 20 mins", both placed
    // ahead of the directions, which are split one line per step.
    EXPECT_EQ(first.preparation,
              (QStringList{QStringLiteral("Serves 4"), QStringLiteral("Preparation: 20 mins"),
                           QStringLiteral("Kartoffeln kochen."), QStringLiteral("Zwiebel braten.")}));
    EXPECT_EQ(first.categories, (QStringList{QStringLiteral("Side dish"), QStringLiteral("Vegetarian")}));
    // The second entry had no photo_data, so it gets no picture bytes.
    EXPECT_TRUE(batch.recipes[1].pictureBytes.isEmpty());
}

TEST(Paprika, SingleRecipe)
{
    const ImportedRecipe recipe = readPaprikaRecipe(gzipped(paprikaJson(QStringLiteral("Rösti"), {})),
                                                    1 << 20, QStringLiteral("Rösti.paprikarecipe"));
    EXPECT_EQ(recipe.name, QStringLiteral("Rösti"));
}

TEST(Paprika, DamagedEntryIsLeftOutTheOthersStay)
{
    // Entry b is not gzip and entry c is gzip JSON without a name; each is expected to be left out
    // with one problem, while A and D are read in archive order.
    const QByteArray archive =
        zipArchive({{QStringLiteral("a.paprikarecipe"), gzipped(paprikaJson(QStringLiteral("A"), {}))},
                    {QStringLiteral("b.paprikarecipe"), QByteArray("not gzip at all")},
                    {QStringLiteral("c.paprikarecipe"), gzipped("{\"ingredients\": \"x\"}")},
                    {QStringLiteral("d.paprikarecipe"), gzipped(paprikaJson(QStringLiteral("D"), {}))}});
    const ImportBatch batch = readPaprikaArchive(archive, 1 << 20, QStringLiteral("export.paprikarecipes"));
    ASSERT_EQ(batch.recipes.size(), 2);
    EXPECT_EQ(batch.recipes[1].name, QStringLiteral("D"));
    EXPECT_EQ(batch.problems.size(), 2);
}

TEST(Paprika, GzipAndZipBombsStopAtTheLimit)
{
    const QByteArray zeros(8 * 1024 * 1024, '\0');
    // 8 MiB of zeros compress to a few kilobytes, so a small input unpacks far past the 1 MiB
    // limit given below.
    const QByteArray bomb = gzipped(zeros); // about 8 KB that unpack to 8 MB
    ASSERT_LT(bomb.size(), 64 * 1024);
    try {
        // A single recipe past the limit throws an Error whose text names the limit as "1 MB".
        readPaprikaRecipe(bomb, 1024 * 1024, QStringLiteral("bomb.paprikarecipe"));
        FAIL() << "a gzip bomb was unpacked";
    } catch (const Error &error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("1 MB"))) << error.text().toStdString();
    }
    // In an archive the same zeros as a plain zip entry give no recipe and one problem mentioning
    // the limit, instead of a throw.
    const ImportBatch batch = readPaprikaArchive(zipArchive({{QStringLiteral("bomb.paprikarecipe"), zeros}}),
                                                 1024 * 1024, QStringLiteral("zip bomb"));
    EXPECT_TRUE(batch.recipes.isEmpty());
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("limit")));
}

TEST(Paprika, GarbageIsAClearError)
{
    // 5000 identical bytes that form no archive: the archive reader reports one problem without
    // throwing, while readPaprikaRecipe throws Error for the same bytes.
    const ImportBatch batch =
        readPaprikaArchive(QByteArray(5000, '\x17'), 1 << 20, QStringLiteral("garbage.paprikarecipes"));
    EXPECT_TRUE(batch.recipes.isEmpty());
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_THROW(readPaprikaRecipe(QByteArray(5000, '\x17'), 1 << 20, QStringLiteral("garbage")), Error);
}

} // namespace

/*
 * Feeds checkUpload good and hostile uploads built with the kit's helpers and checks what it takes
 * or why it refuses. Good uploads must come back recipe for recipe with every field equal, whether
 * their entries are deflated or stored. Each hostile case builds one upload with a single fault,
 * and that upload must be refused with an Error whose text holds the case's reason.
 */
#include "apps/saffin-exchange/UploadCheck.h"
#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin-exchange/KitFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString refusal(const QByteArray &upload)
{
    try {
        checkUpload(upload, UploadLimits{});
    } catch (const Error &error) {
        return error.text();
    }
    // An empty string means the upload was accepted.
    return QString();
}

// A one-recipe upload with one line of its record changed.
QByteArray uploadWithLine(int field, const QByteArray &value, bool withPicture = false)
{
    const PackageFiles files = writePackage({sampleRecipe("Bratkartoffeln", withPicture)});
    QList<QByteArray> lines = splitLines(files.index);
    // The field is a zero-based line index. Only the index changes, so the record data and the
    // offsets into it stay as written.
    lines[field] = value;
    return uploadOfFiles(joinLinesCrLf(lines), files.data);
}

// A JPEG whose frame header claims another size than its data holds.
QByteArray jpegClaiming(int width, int height)
{
    QByteArray jpeg = jpegPicture(16, 16);
    // This is the first baseline frame marker. After FF C0 come two length bytes and one precision
    // byte, then height and width as big-endian 16-bit numbers. For example, 65000 is 0xFDE8 and
    // is written as FD then E8.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

QByteArray uploadWith(std::function<void(PackageRecipe &)> change)
{
    // Starts from a recipe without a picture, so only the change under test can add one.
    PackageRecipe recipe = sampleRecipe("Bratkartoffeln", false);
    change(recipe);
    return uploadOf({recipe});
}

struct HostileCase {
    const char *title;
    std::function<QByteArray()> upload;
    const char *reason; // a part of the refusal
};

// Each case's upload is built by its lambda only when the test runs it.
const HostileCase kHostile[] = {
    {"not a zip", [] { return QByteArray("PK\x03\x04 this is no archive at all"); },
     "not a readable zip archive"},
    {"zip bomb",
     [] {
         // 30 MiB of zeros deflate to a tiny entry, so the entry's size far outweighs its
         // compressed size.
         return zipOf({{"RezList.new", writePackage({sampleRecipe("X", false)}).index},
                       {"Rezepte.new", QByteArray(30 << 20, '\0')}});
     },
     "zip bomb"},
    {"declared beyond the limit",
     [] {
         // 40 MiB of one letter, which the check must refuse on its declared size.
         return zipOf({{"RezList.new", "x"}, {"Rezepte.new", QByteArray(40 << 20, 'a')}});
     },
     "declares"},
    {"archive too large", [] { return QByteArray(17 << 20, 'P'); }, "more than the"},
    {"another layout: a catalogue",
     [] { return uploadOfFiles("1\r\nSoup\r\nAnna\r\n1\r\n110000\r\nEnglish\r\n", QByteArray()); },
     "18-line"},
    {"other entry names",
     [] {
         return zipOf({{"RezList.dat", "a"}, {"Rezepte.dat", "b"}});
     },
     "holds \"RezList.dat\""},
    {"a third entry",
     [] {
         return zipOf({{"RezList.new", "a"}, {"Rezepte.new", "b"}, {"evil.sh", "rm -rf /"}});
     },
     "holds 3 entries"},
    {"the same entry twice", // libzip writes no such archive, so the second name is patched in
     [] {
         // Both names are 11 bytes long, so replacing every occurrence keeps all archive offsets
         // valid.
         return zipOf({{"RezList.new", "a"}, {"RezList.xxx", "b"}}).replace("RezList.xxx", "RezList.new");
     },
     "not a readable zip archive"},
    {"2 GiB declared picture", [] { return uploadWithLine(FieldPictureBlocks, "8388608", true); },
     "points outside the package data"},
    {"picture size without picture", [] { return uploadWithLine(FieldPictureTail, "12"); }, "no picture"},
    {"text beyond the data", [] { return uploadWithLine(FieldIngredientsLength, "100000"); },
     "points outside the package data"},
    {"number that is no number", [] { return uploadWithLine(FieldPreparationOffset, "0x10"); },
     "not a number"},
    {"zero byte in the index", [] { return uploadWithLine(6, QByteArray("\0", 1)); }, "zero byte"},
    {"own recipe flag", [] { return uploadWithLine(5, "True"); }, "line 6 holds \"True\""},
    {"invalid UTF-8 name", [] { return uploadWith([](PackageRecipe &r) { r.name = "Kartoffel\xC3("; }); },
     "not valid UTF-8"},
    {"overlong UTF-8 name", [] { return uploadWith([](PackageRecipe &r) { r.name = "a\xC0\xAF"; }); },
     "not valid UTF-8"},
    {"control character in the name",
     [] { return uploadWith([](PackageRecipe &r) { r.name = "Tab\tName"; }); }, "U+0009"},
    {"escape sequence in the preparation",
     [] { return uploadWith([](PackageRecipe &r) { r.preparation = "Stir \x1B[31mred"; }); }, "U+001b"},
    {"C1 control in the author",
     [] { return uploadWith([](PackageRecipe &r) { r.author = "Anna \xC2\x85"; }); }, "U+0085"},
    {"empty name", [] { return uploadWith([](PackageRecipe &r) { r.name.clear(); }); }, "name is empty"},
    {"dimension out of range", [] { return uploadWith([](PackageRecipe &r) { r.dimension = "9"; }); },
     "dimension \"9\""},
    {"categories of another dimension",
     [] { return uploadWith([](PackageRecipe &r) { r.categories = "101"; }); }, "are not 21 digits"},
    {"language with a path", [] { return uploadWith([](PackageRecipe &r) { r.language = "../English"; }); },
     "language name"},
    {"picture that is no JPEG",
     [] {
         // Ten bytes starting with a GIF signature rather than a JPEG start.
         return uploadWith([](PackageRecipe &r) { r.picture = QByteArray("GIF89a\x01\x00\x01\x00", 10); });
     },
     "not a JPEG"},
    {"picture claiming 65000 x 65000 pixels",
     [] { return uploadWith([](PackageRecipe &r) { r.picture = jpegClaiming(65000, 65000); }); },
     "65000 x 65000"},
    {"picture of zero width",
     [] { return uploadWith([](PackageRecipe &r) { r.picture = jpegClaiming(0, 10); }); }, "JPEG"},
};

} // namespace

TEST(UploadCheck, TakesTheRecipesOfAGoodUpload)
{
    // The second recipe has no picture, so both an empty and a filled picture must come back
    // equal.
    const QList<PackageRecipe> sent{sampleRecipe("Bratkartoffeln"), sampleRecipe("Kartoffelsalat", false)};
    const QList<PackageRecipe> taken = checkUpload(uploadOf(sent), UploadLimits{});
    ASSERT_EQ(taken.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(taken[i].name, sent[i].name);
        EXPECT_EQ(taken[i].author, sent[i].author);
        EXPECT_EQ(taken[i].dimension, sent[i].dimension);
        EXPECT_EQ(taken[i].categories, sent[i].categories);
        EXPECT_EQ(taken[i].language, sent[i].language);
        EXPECT_EQ(taken[i].ingredients, sent[i].ingredients);
        EXPECT_EQ(taken[i].preparation, sent[i].preparation);
        EXPECT_EQ(taken[i].picture, sent[i].picture);
    }
}

TEST(UploadCheck, TakesAStoredArchiveToo)
{
    const PackageFiles files = writePackage({sampleRecipe("Bratkartoffeln")});
    // These entries are stored, with data before index, so neither compression nor entry order may
    // matter.
    EXPECT_EQ(checkUpload(zipOf({{"Rezepte.new", files.data, false}, {"RezList.new", files.index, false}}),
                          UploadLimits{})
                  .size(),
              1);
}

TEST(UploadCheck, RefusesHostileUploadsWithTheirReason)
{
    for (const HostileCase &c : kHostile) {
        // Labels any failure with the case's title.
        SCOPED_TRACE(c.title);
        const QString reason = refusal(c.upload());
        // An empty reason means the upload was accepted, which is a failure here.
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
    }
}

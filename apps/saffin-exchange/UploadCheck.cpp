/*
 * Checks an unpacked upload before any recipe is taken. The index is checked as a whole first: no
 * zero byte, whole records, and the recipe count. Then each parsed recipe's fixed lines, text
 * fields, category digits, language name and picture are checked. The first problem throws an
 * Error naming the recipe by position and name; otherwise the recipes come back in index order.
 * checkUpload chains unpackUpload and these checks under one UploadLimits.
 */
#include "apps/saffin-exchange/UploadCheck.h"

#include "apps/saffin-exchange/TextCheck.h"
#include "apps/saffin-exchange/UploadArchive.h"
#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "core/pictures/JpegRows.h"
#include "core/store/Categories.h"
#include "core/store/RecipeRecord.h"

#include <QCoreApplication>

namespace {

// Reads the picture's header and refuses a size beyond the limit before any row is decoded;
// then decodes every row, so a picture that does not decode is refused too.
class SizeCheckingSink : public JpegRowSink {
public:
    // side is the largest width and height taken, both inclusive; it is 4096 with the default
    // limits.
    explicit SizeCheckingSink(int side) : m_side(side) {}
    void begin(QSize size) override
    {
        // A zero side is refused too. So a 4096 x 1 picture passes, while 4097 x 1 and 0 x 10 do
        // not.
        if (size.width() < 1 || size.height() < 1 || size.width() > m_side || size.height() > m_side)
            throw Error(QCoreApplication::translate(
                            "UploadCheck", "the picture is %1 x %2 pixels; at most %3 x %3 are taken")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(m_side));
    }
    // Rows are dropped: the full decode only proves that the picture decodes.
    void row(int, const uchar *) override {}

private:
    int m_side;
};

// One record's problem, or empty.
QString recordProblem(const QList<QByteArray> &lines, qsizetype first, const PackageRecipe &recipe,
                      const UploadLimits &limits)
{
    // Lines every exported record carries as they are: never the receiver's own, the reserved ones.
    QList<std::pair<int, QByteArray>> fixedLines{{FieldOwn, recordOwnLine(false)}};
    // Each reserved line pairs a field offset with its exact bytes; together with the own-line
    // they must match byte for byte.
    for (const auto &[field, value] : kRecordReservedLines)
        fixedLines.append({field, value});
    // field is an offset inside the record, so the line reported is field + 1, counted from the
    // record's first line.
    for (const auto &[field, value] : fixedLines)
        if (lines.at(first + field) != value)
            return QCoreApplication::translate("UploadCheck",
                                               "line %1 holds \"%2\" where the recipe layout has \"%3\"")
                .arg(field + 1)
                .arg(printable(lines.at(first + field)), QString::fromLatin1(value));

    // A recipe without a picture must carry the no-picture line in both picture-size fields.
    if (!recipe.picture && (lines.at(first + FieldPictureBlocks) != kRecordNoPictureLine ||
                            lines.at(first + FieldPictureTail) != kRecordNoPictureLine))
        return QCoreApplication::translate("UploadCheck", "it has no picture but gives a picture size");
    if (recipe.name.isEmpty())
        return QCoreApplication::translate("UploadCheck", "the name is empty");
    // Name and author are single-line text, so CR and LF count as control characters here.
    for (const auto &[what, bytes] :
         {std::pair{QCoreApplication::translate("UploadCheck", "the name"), recipe.name},
          {QCoreApplication::translate("UploadCheck", "the author"), recipe.author}}) {
        if (bytes.size() > limits.nameBytes)
            return QCoreApplication::translate("UploadCheck", "%1 is longer than %2 bytes")
                .arg(what)
                .arg(limits.nameBytes);
        if (const QString problem = textProblem(bytes, false); !problem.isEmpty())
            return what + QLatin1Char(' ') + problem;
    }
    // Ingredients and preparation may hold CR and LF, and each has its own textBytes limit.
    for (const auto &[what, bytes] :
         {std::pair{QCoreApplication::translate("UploadCheck", "the ingredients"), recipe.ingredients},
          {QCoreApplication::translate("UploadCheck", "the preparation"), recipe.preparation}}) {
        if (bytes.size() > limits.textBytes)
            return QCoreApplication::translate("UploadCheck", "%1 are longer than %2 bytes")
                .arg(what)
                .arg(limits.textBytes);
        if (const QString problem = textProblem(bytes, true); !problem.isEmpty())
            return what + QLatin1Char(' ') + problem;
    }

    // Only a single byte counts. "3" gives 3, while "10" gives 0 and "a" gives 49, and both of
    // those are refused below.
    const int dimension = recipe.dimension.size() == 1 ? recipe.dimension[0] - '0' : 0;
    if (dimension < 1 || dimension > 6)
        return QCoreApplication::translate("UploadCheck",
                                           "the category dimension \"%1\" is not one of 1 to 6")
            .arg(printable(recipe.dimension));
    // The number of category digits depends on the dimension; CategoryValueCounts is indexed from
    // dimension 1.
    const qsizetype values = CategoryValueCounts[dimension - 1];
    // Comparing the counts of '0' and '1' with the length rules out any other byte. For example,
    // "01x" has length 3 but counts only 2, so it is refused.
    if (recipe.categories.size() != values ||
        recipe.categories.count('0') + recipe.categories.count('1') != values)
        return QCoreApplication::translate("UploadCheck", "the categories \"%1\" are not %2 digits 0 or 1")
            .arg(printable(recipe.categories))
            .arg(values);

    // Language names are single-byte text: printable, no path characters.
    if (recipe.language.isEmpty() || recipe.language.size() > 40)
        return QCoreApplication::translate("UploadCheck", "the language name is empty or too long");
    // Bytes are tested one by one: 0x20 to 0x7E and 0xA0 to 0xFF pass, except '/' and '\\'.
    for (const char c : recipe.language) {
        const uchar u = uchar(c);
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c == '/' || c == '\\')
            return QCoreApplication::translate(
                       "UploadCheck", "the language name \"%1\" holds characters no language name has")
                .arg(printable(recipe.language));
    }

    if (recipe.picture) {
        // The byte limit and the JPEG signature are checked before any decoding starts.
        if (recipe.picture->size() > limits.pictureBytes)
            return QCoreApplication::translate("UploadCheck", "the picture is %1 bytes; at most %2 are taken")
                .arg(recipe.picture->size())
                .arg(limits.pictureBytes);
        if (!looksLikeJpeg(*recipe.picture))
            return QCoreApplication::translate("UploadCheck", "the picture is not a JPEG file");
        try {
            SizeCheckingSink sink(limits.pictureSide);
            decodeJpegRows(*recipe.picture, sink);
        } catch (const Error &error) {
            // The sink's size refusal and any Error from the decoder both become this recipe's
            // problem.
            return error.text();
        }
    }
    return QString();
}

} // namespace

QList<PackageRecipe> checkUploadFiles(const UploadFiles &files, const UploadLimits &limits)
{
    // The client's own reading stops at a zero byte; an upload has none, so nothing hides behind one.
    if (files.index.contains('\0'))
        throw Error(QCoreApplication::translate(
            "UploadCheck", "\"RezList.new\" holds a zero byte, which no recipe index has."));
    // These raw lines serve the layout checks below, and parsePackage reads the same index again.
    const QList<QByteArray> lines = splitLines(files.index);
    if (lines.isEmpty())
        throw Error(QCoreApplication::translate("UploadCheck", "\"RezList.new\" holds no recipe."));
    if (lines.size() % RecordLineCount != 0)
        throw Error(
            QCoreApplication::translate(
                "UploadCheck",
                "\"RezList.new\" has %1 lines, which is not a whole number of %2-line recipe records.")
                .arg(lines.size())
                .arg(int(RecordLineCount)));
    // With the default 100, an index of 101 records is refused before any record is parsed.
    if (lines.size() / RecordLineCount > limits.recipes)
        throw Error(QCoreApplication::translate("UploadCheck",
                                                "The upload holds %1 recipes; at most %2 are taken at once.")
                        .arg(lines.size() / RecordLineCount)
                        .arg(limits.recipes));

    const QList<PackageRecord> records = parsePackage(files.index, files.data, QStringLiteral("RezList.new"));
    QList<PackageRecipe> recipes;
    for (qsizetype k = 0; k < records.size(); ++k) {
        PackageRecipe recipe = recipeOf(records.at(k), files.data);
        // Record k's lines start at k * RecordLineCount in the split index.
        const QString problem = recordProblem(lines, k * RecordLineCount, recipe, limits);
        // Recipes are numbered from 1 in the message, and the first failing one refuses the whole
        // upload.
        if (!problem.isEmpty())
            throw Error(QCoreApplication::translate("UploadCheck",
                                                    "Recipe %1 (\"%2\") of the upload was refused: %3.")
                            .arg(k + 1)
                            .arg(printable(recipe.name), problem));
        recipes.append(std::move(recipe));
    }
    return recipes;
}

QList<PackageRecipe> checkUpload(QByteArrayView zip, const UploadLimits &limits)
{
    return checkUploadFiles(unpackUpload(zip, limits), limits);
}

/*
 * Implements the review commands on received entries. Each command looks its entry up by id and
 * throws when the id is unknown. Each recipe is read back from the one-recipe package that intake
 * wrote to the private folder. Accepting checks name and author against the catalogue and the
 * other accepted entries unless forced; rejecting records a reason. Showing renders the recipe as
 * the program's page, with escaped texts and a script-blocking policy. The accept and reject
 * commands only change the state in memory, so the caller saves it.
 */
#include "apps/saffin-exchange/Review.h"

#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"
#include "core/pages/RecipePage.h"

#include <QCoreApplication>
#include <QDir>

namespace {

ReviewEntry &entryOf(ReviewState &state, int id)
{
    // find returns null for an unknown id, and that case is turned into an Error here.
    if (ReviewEntry *entry = state.find(id))
        return *entry;
    throw Error(QCoreApplication::translate("Review", "There is no received recipe %1.").arg(id));
}

// An upload's text as page text: nothing in it can open a tag or an entity.
QByteArray escaped(QByteArrayView utf8)
{
    // Bytes that are not valid UTF-8 become replacement characters before '<', '>', '&' and '"'
    // are escaped.
    return QString::fromUtf8(utf8).toHtmlEscaped().toUtf8();
}

// The program's page with a policy that lets it show its picture and its own styles and run no
// script, so a page a maintainer opens does nothing whatever the upload holds.
QByteArray withoutScripts(QByteArray page)
{
    // The policy is inserted wherever the rendered page contains exactly "<HTML><HEAD>", and only
    // there.
    return page.replace("<HTML><HEAD>", "<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" "
                                        "content=\"default-src 'none'; img-src 'self' file:; "
                                        "style-src 'unsafe-inline'\">");
}

} // namespace

PackageRecipe receivedRecipe(const ExchangeFolder &folder, int id)
{
    // The data is read once and used both for parsing and for extracting the recipe.
    const QByteArray data = readWholeFile(folder.receivedData(id));
    const QList<PackageRecord> records =
        parsePackage(readWholeFile(folder.receivedIndex(id)), data, folder.receivedIndex(id));
    // Intake writes one recipe per package, so any other count means the files were changed or
    // damaged.
    if (records.size() != 1)
        throw Error(QCoreApplication::translate(
                        "Review", "The received recipe %1 is damaged: its package holds %2 recipes.")
                        .arg(id)
                        .arg(records.size()));
    return recipeOf(records.first(), data);
}

QList<std::pair<QByteArray, QByteArray>> catalogueNamesAndAuthors(const ExchangeFolder &folder)
{
    const QList<QByteArray> lines = splitLinesUntilNul(readWholeFile(folder.catalogue()));
    QList<std::pair<QByteArray, QByteArray>> entries;
    // Each six-line record counts once it has at least its name and author lines. For example, 9
    // lines give two pairs, but 8 lines give one.
    for (qsizetype s = 0; s + 2 < lines.size(); s += 6)
        entries.append({lines.at(s + 1), lines.at(s + 2)});
    return entries;
}

void acceptEntry(const ExchangeFolder &folder, ReviewState &state, int id, bool force)
{
    ReviewEntry &entry = entryOf(state, id);
    // Accepting twice does nothing, and the duplicate checks are not run again.
    if (entry.status == ReviewEntry::Accepted)
        return;
    if (entry.status == ReviewEntry::Published)
        throw Error(QCoreApplication::translate("Review", "Recipe %1 is published already.").arg(id));
    if (!force) {
        const PackageRecipe recipe = receivedRecipe(folder, id);
        // The name and author are compared as raw bytes of the package, not as the display strings
        // stored in the entry.
        const std::pair key{recipe.name, recipe.author};
        if (catalogueNamesAndAuthors(folder).contains(key))
            throw Error(
                QCoreApplication::translate(
                    "Review",
                    "Recipe %1 (\"%2\" by %3) is in the catalogue already; --force accepts it all the same.")
                    .arg(id)
                    .arg(entry.name, entry.author));
        // Each other accepted entry's package is read again. A damaged one throws, which stops
        // this accept.
        for (const ReviewEntry &other : state.entries)
            if (other.status == ReviewEntry::Accepted && other.id != id) {
                const PackageRecipe accepted = receivedRecipe(folder, other.id);
                if (std::pair{accepted.name, accepted.author} == key)
                    throw Error(
                        QCoreApplication::translate(
                            "Review",
                            "Recipe %1 (\"%2\" by %3) is accepted already as recipe %4; --force accepts "
                            "it all the same.")
                            .arg(id)
                            .arg(entry.name, entry.author)
                            .arg(other.id));
            }
    }
    // A previously rejected entry loses its rejection reason here.
    entry.status = ReviewEntry::Accepted;
    entry.reason.clear();
}

void rejectEntry(ReviewState &state, int id, const QString &why)
{
    ReviewEntry &entry = entryOf(state, id);
    // Pending, accepted and already rejected entries can all be rejected. For a rejected entry
    // this only replaces the reason.
    if (entry.status == ReviewEntry::Published)
        throw Error(
            QCoreApplication::translate("Review", "Recipe %1 is published already and cannot be rejected.")
                .arg(id));
    entry.status = ReviewEntry::Rejected;
    entry.reason = why;
}

QString showEntry(const ExchangeFolder &folder, ReviewState &state, int id)
{
    // This call is made only so that an unknown id throws before any files are written.
    entryOf(state, id);
    const PackageRecipe recipe = receivedRecipe(folder, id);
    const QString dir = folder.showFolder(id);
    if (!QDir().mkpath(dir))
        throw Error(QCoreApplication::translate("Review", "Could not create the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(dir)));
    // Removing the old picture first keeps a recipe without a picture from showing one left behind
    // by an earlier show.
    removeFileIfExists(dir + QStringLiteral("temp.jpg"));
    if (recipe.picture)
        writeFileAtomically(dir + QStringLiteral("temp.jpg"), *recipe.picture);
    // The program's own page, with its built-in English headings and its default font.
    const LanguageTexts texts;
    const QString page = dir + QStringLiteral("Rezept.htm");
    writeFileAtomically(page, withoutScripts(RenderRecipePage(
                                  escaped(recipe.name), escaped(recipe.author), escaped(recipe.preparation),
                                  recipe.picture.has_value(), escaped(recipe.ingredients),
                                  RecipePageFont{QStringLiteral("Arial"), QStringLiteral("3")}, texts)));
    // The page's path is returned so the caller can point the maintainer to it.
    return page;
}

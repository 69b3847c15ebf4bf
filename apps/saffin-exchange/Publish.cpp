/*
 * Publishes accepted review entries into the served folder. It first gives each one a package id
 * and saves the state, then copies its received package files under that id and appends its
 * six-line entry to the catalogue. Only after that does it mark the entries published, save the
 * state again and rewrite the community pages. Because of this order, a run that stops part-way
 * can be repeated: ids are already saved, identical package files pass, and entries already listed
 * are not appended twice.
 */
#include "apps/saffin-exchange/Publish.h"

#include "apps/saffin-exchange/CommunityPages.h"
#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/Review.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextLines.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Only this many published entries, those with the highest package ids, appear on each community
// page.
constexpr int kNewestListed = 10;

// Writes the file unless it holds these bytes already; true when it wrote.
bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    // A missing file reads as no value, which never equals the bytes, so it is always written.
    // Equal bytes leave the file untouched.
    if (readFileIfExists(path) == bytes)
        return false;
    writeFileAtomically(path, bytes);
    return true;
}

// A package once published is never written again; finding other bytes under its name is an error.
void writePackageOnce(const QString &path, const QByteArray &bytes)
{
    // There are three cases. A missing file is written, identical bytes pass silently so a
    // repeated run goes on, and different bytes throw.
    const auto existing = readFileIfExists(path);
    if (!existing)
        writeFileAtomically(path, bytes);
    else if (*existing != bytes)
        throw Error(
            QCoreApplication::translate(
                "Publish", "\"%1\" exists with other content; a published package is never rewritten.")
                .arg(QDir::toNativeSeparators(path)));
}

} // namespace

qint64 packageIdAfterPublished(const ExchangeFolder &folder)
{
    qint64 next = 1;
    const QList<QByteArray> lines = splitLinesUntilNul(readWholeFile(folder.catalogue()));
    // Each catalogue entry is six lines, and its first line is the id. Lines that are not numbers
    // are skipped. For example, ids 3 and 7 give 8.
    for (qsizetype s = 0; s < lines.size(); s += 6) {
        bool ok = false;
        const qint64 id = lines.at(s).toLongLong(&ok);
        if (ok && id >= next)
            next = id + 1;
    }
    // Fifteen digits at most keep the number well inside the range of a qint64.
    static const QRegularExpression packageName(QStringLiteral("^Rez(?:List|ept)(\\d{1,15})\\.dat$"));
    // The package files' folder is taken from the path of a package index, here the one for id
    // "0".
    const QDir packages(QFileInfo(folder.packageIndex("0")).path());
    for (const QString &name : packages.entryList(QDir::Files)) {
        const auto match = packageName.match(name);
        if (match.hasMatch())
            next = std::max(next, match.captured(1).toLongLong() + 1);
    }
    return next;
}

bool writeCommunityPages(const ExchangeFolder &folder, const ReviewState &state)
{
    QList<ReviewEntry> published;
    for (const ReviewEntry &entry : state.entries)
        if (entry.status == ReviewEntry::Published)
            published.append(entry);
    // Entries are ordered by numeric package id, highest first. An empty id counts as 0, and the
    // stable sort keeps equal ids in state order.
    std::stable_sort(published.begin(), published.end(), [](const ReviewEntry &a, const ReviewEntry &b) {
        return a.packageId.toLongLong() > b.packageId.toLongLong();
    });
    published = published.mid(0, kNewestListed);
    bool changed = false;
    for (const QString &language : ExchangeFolder::communityLanguages()) {
        const QByteArray pageTemplate =
            readFileIfExists(folder.communityTemplate(language)).value_or(defaultCommunityTemplate(language));
        // Using |= means every language's page is still written after an earlier one has changed.
        changed |=
            writeIfChanged(folder.communityPage(language), communityPage(pageTemplate, published, language));
    }
    return changed;
}

PublishReport publish(const ExchangeFolder &folder, ReviewState &state)
{
    PublishReport report;
    // Ids first, saved before any file names them: a run killed later takes up the same ids.
    state.nextPackageId = std::max(state.nextPackageId, packageIdAfterPublished(folder));
    // Only accepted entries without an id get one. For example, with nextPackageId 5 and two such
    // entries, they get 5 and 6, and nextPackageId becomes 7.
    bool assigned = false;
    for (ReviewEntry &entry : state.entries)
        if (entry.status == ReviewEntry::Accepted && entry.packageId.isEmpty()) {
            entry.packageId = QByteArray::number(state.nextPackageId++);
            assigned = true;
        }
    if (assigned)
        state.save(folder.statePath());

    QList<QByteArray> catalogue = splitLinesUntilNul(readWholeFile(folder.catalogue()));
    // A trailing line that makes no entry is no entry: new entries start on a six-line boundary.
    catalogue.resize(catalogue.size() - catalogue.size() % 6);
    QList<ReviewEntry *> done;
    for (ReviewEntry &entry : state.entries) {
        if (entry.status != ReviewEntry::Accepted)
            continue;
        try {
            // This throws unless the received package holds exactly one recipe. Any Error lands in
            // the report, and the entry stays accepted, to be tried again on the next call.
            const PackageRecipe recipe = receivedRecipe(folder, entry.id);
            writePackageOnce(folder.packageData(entry.packageId),
                             readWholeFile(folder.receivedData(entry.id)));
            writePackageOnce(folder.packageIndex(entry.packageId),
                             readWholeFile(folder.receivedIndex(entry.id)));
            bool listed = false;
            // An entry already listed, from a run that wrote the catalogue but stopped before
            // saving the state, is not appended again.
            for (qsizetype s = 0; s < catalogue.size(); s += 6)
                listed |= catalogue.at(s) == entry.packageId;
            if (!listed)
                catalogue += QList<QByteArray>{entry.packageId,  recipe.name,       recipe.author,
                                               recipe.dimension, recipe.categories, recipe.language};
            // These pointers stay valid because state.entries is not resized before they are used.
            done.append(&entry);
        } catch (const Error &error) {
            report.failures.append(
                QCoreApplication::translate("Publish", "Recipe %1: %2").arg(entry.id).arg(error.text()));
        }
    }
    if (!done.isEmpty()) {
        // The catalogue is written before the state marks entries published. A run that stops
        // between the two finds the entries listed and the packages identical next time.
        writeIfChanged(folder.catalogue(), joinLinesCrLf(catalogue));
        // Every entry published in this call gets the same time stamp.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (ReviewEntry *entry : done) {
            entry->status = ReviewEntry::Published;
            entry->published = now;
            report.published.append({entry->id, entry->packageId});
        }
        state.save(folder.statePath());
    }
    // The pages are rebuilt on every call, even when nothing was published, but they are written
    // only when their bytes differ.
    report.pagesChanged = writeCommunityPages(folder, state);
    return report;
}

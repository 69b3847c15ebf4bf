/*
 * Loads and saves the review state as one JSON object holding counters, entries, set-aside mails
 * and handled message keys, and finds an entry by id. A missing file loads as a fresh state, while
 * damaged JSON or an unknown status throws. Save writes the whole object at once, with handled
 * keys sorted so the same state always gives the same bytes.
 */
#include "apps/saffin-exchange/ReviewState.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// This array is indexed by the ReviewEntry::Status value both in statusName and in load, so its
// order must follow the enum's values.
const QString kStatusNames[] = {QStringLiteral("pending"), QStringLiteral("accepted"),
                                QStringLiteral("rejected"), QStringLiteral("published")};

QString isoTime(const QDateTime &time)
{
    // An invalid time is saved as an empty string. That string reads back through timeOf as an
    // invalid QDateTime, so the round trip keeps it invalid.
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString();
}

QDateTime timeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

} // namespace

QString ReviewState::statusName(ReviewEntry::Status status)
{
    // The status must be one of the four values; the index is not checked against the array.
    return kStatusNames[status];
}

ReviewState ReviewState::load(const QString &path)
{
    ReviewState state;
    const auto bytes = readFileIfExists(path);
    // A missing file means nothing has been received yet, so the type's default values are used.
    if (!bytes)
        return state;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    // Broken JSON, and valid JSON that is not an object, are both refused rather than read as an
    // empty state.
    if (!document.isObject())
        throw Error(QCoreApplication::translate("ReviewState", "The review state \"%1\" is damaged: %2")
                        .arg(QDir::toNativeSeparators(path), error.errorString()));
    const QJsonObject root = document.object();
    // Both counters fall back to 1 when the key is missing or not a number.
    state.nextId = root.value(QStringLiteral("nextId")).toInt(1);
    // toInteger reads the full 64-bit package counter, whereas toInt would cut it down.
    state.nextPackageId = root.value(QStringLiteral("nextPackageId")).toInteger(1);
    for (const QJsonValue &value : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = value.toObject();
        ReviewEntry entry;
        entry.id = o.value(QStringLiteral("id")).toInt();
        // The status text is matched against the four names. A position equal to the array size
        // means no name matched.
        const qsizetype status = std::find(std::begin(kStatusNames), std::end(kStatusNames),
                                           o.value(QStringLiteral("status")).toString()) -
                                 std::begin(kStatusNames);
        if (status == qsizetype(std::size(kStatusNames)))
            throw Error(QCoreApplication::translate("ReviewState", "The review state \"%1\" is damaged: "
                                                                   "recipe %2 has no known status.")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(entry.id));
        entry.status = ReviewEntry::Status(status);
        entry.name = o.value(QStringLiteral("name")).toString();
        entry.author = o.value(QStringLiteral("author")).toString();
        entry.language = o.value(QStringLiteral("language")).toString();
        entry.sender = o.value(QStringLiteral("sender")).toString();
        entry.time = timeOf(o.value(QStringLiteral("time")));
        entry.message = o.value(QStringLiteral("message")).toString();
        entry.reason = o.value(QStringLiteral("reason")).toString();
        // Package ids are digit strings, so a Latin-1 conversion gives back the bytes that save
        // wrote.
        entry.packageId = o.value(QStringLiteral("packageId")).toString().toLatin1();
        entry.published = timeOf(o.value(QStringLiteral("published")));
        state.entries.append(entry);
    }
    for (const QJsonValue &value : root.value(QStringLiteral("setAside")).toArray()) {
        const QJsonObject o = value.toObject();
        state.setAside.append(
            {o.value(QStringLiteral("message")).toString(), o.value(QStringLiteral("sender")).toString(),
             o.value(QStringLiteral("reason")).toString(), timeOf(o.value(QStringLiteral("time")))});
    }
    // Duplicate keys in the file merge into one entry of the set.
    for (const QJsonValue &value : root.value(QStringLiteral("handledMessages")).toArray())
        state.handledMessages.insert(value.toString());
    return state;
}

void ReviewState::save(const QString &path) const
{
    QJsonArray entryArray;
    for (const ReviewEntry &entry : entries)
        entryArray.append(QJsonObject{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("status"), statusName(entry.status)},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("author"), entry.author},
            {QStringLiteral("language"), entry.language},
            {QStringLiteral("sender"), entry.sender},
            {QStringLiteral("time"), isoTime(entry.time)},
            {QStringLiteral("message"), entry.message},
            {QStringLiteral("reason"), entry.reason},
            {QStringLiteral("packageId"), QString::fromLatin1(entry.packageId)},
            {QStringLiteral("published"), isoTime(entry.published)},
        });
    QJsonArray asideArray;
    for (const SetAsideMail &mail : setAside)
        asideArray.append(QJsonObject{{QStringLiteral("message"), mail.message},
                                      {QStringLiteral("sender"), mail.sender},
                                      {QStringLiteral("reason"), mail.reason},
                                      {QStringLiteral("time"), isoTime(mail.time)}});
    // The set's iteration order is not fixed, so sorting makes equal states produce identical
    // files.
    QStringList handled(handledMessages.begin(), handledMessages.end());
    handled.sort();
    const QJsonObject root{{QStringLiteral("nextId"), nextId},
                           {QStringLiteral("nextPackageId"), nextPackageId},
                           {QStringLiteral("entries"), entryArray},
                           {QStringLiteral("setAside"), asideArray},
                           {QStringLiteral("handledMessages"), QJsonArray::fromStringList(handled)}};
    // The file is replaced as a whole, so a reader sees either the old state or the new one.
    writeFileAtomically(path, QJsonDocument(root).toJson());
}

ReviewEntry *ReviewState::find(int id)
{
    const auto it =
        std::find_if(entries.begin(), entries.end(), [id](const ReviewEntry &e) { return e.id == id; });
    // The pointer points into entries and stays valid only until that list is changed.
    return it == entries.end() ? nullptr : &*it;
}

/*
 * Turns a backup's manifest into JSON text and reads it back. manifestJson writes the program, the
 * version, the creation time as UTC ISO text and one object per data file with its name, size and
 * hex sum. parseManifest reads that shape and throws Error with the reason for any entry whose
 * name is not in dataFolderFiles or comes twice, or whose size or sum cannot be. A missing
 * program, version or created field is not refused: it comes back as empty text or an invalid
 * QDateTime.
 */
#include "core/backup/BackupManifest.h"

#include "core/common/Error.h"
#include "core/store/RestoreSwap.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

bool isSha256Hex(const QByteArray &text)
{
    // Exactly 64 characters, lower-case only: a sum written in upper-case hex is refused.
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

QByteArray manifestJson(const BackupManifest &manifest)
{
    QJsonArray files;
    for (const BackupEntry &entry : manifest.files)
        files.append(QJsonObject{{QStringLiteral("name"), entry.name},
                                 {QStringLiteral("size"), entry.size},
                                 {QStringLiteral("sha256"), QString::fromLatin1(entry.sha256)}});
    const QJsonObject object{
        {QStringLiteral("program"), manifest.program},
        {QStringLiteral("version"), manifest.version},
        {QStringLiteral("created"), manifest.created.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("files"), files},
    };
    return QJsonDocument(object).toJson();
}

BackupManifest parseManifest(QByteArrayView json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    // A valid JSON array or number also ends here, with NoError set, hence the second wording.
    if (!document.isObject())
        throw Error(QCoreApplication::translate("BackupManifest", "The backup's manifest is not readable: %1")
                        .arg(error.error == QJsonParseError::NoError
                                 ? QCoreApplication::translate("BackupManifest", "it is no JSON object")
                                 : error.errorString()));
    const QJsonObject object = document.object();
    BackupManifest manifest{
        object.value(QStringLiteral("program")).toString(),
        object.value(QStringLiteral("version")).toString(),
        QDateTime::fromString(object.value(QStringLiteral("created")).toString(), Qt::ISODate),
        {}};
    const QJsonValue files = object.value(QStringLiteral("files"));
    if (!files.isArray())
        throw Error(QCoreApplication::translate("BackupManifest", "The backup's manifest lists no files."));
    QSet<QString> seen;
    for (const QJsonValue &value : files.toArray()) {
        // An entry that is no object becomes an empty one: its empty name is in no list, so it is
        // refused below.
        const QJsonObject file = value.toObject();
        const QString name = file.value(QStringLiteral("name")).toString();
        // JSON numbers arrive as doubles; a missing or non-numeric size reads as -1 and fails the
        // range check below.
        const double size = file.value(QStringLiteral("size")).toDouble(-1);
        const QByteArray sum = file.value(QStringLiteral("sha256")).toString().toLatin1();
        // The echoed name is cut to 100 characters so a huge name cannot flood the message. A
        // repeated name is caught through seen.
        if (!dataFolderFiles().contains(name) || seen.contains(name))
            throw Error(
                QCoreApplication::translate(
                    "BackupManifest",
                    "The backup's manifest names \"%1\", which is no data file of Saffin or is named twice.")
                    .arg(name.left(100)));
        // Sizes are whole numbers a double holds exactly; the data files stay far below 2^53 bytes.
        if (size < 0 || size > double(qint64(1) << 53) || size != double(qint64(size)))
            throw Error(QCoreApplication::translate("BackupManifest",
                                                    "The backup's manifest gives \"%1\" no valid size.")
                            .arg(name));
        // A size of 12.5 has already failed above, since qint64(12.5) is 12; here the sum gets its
        // own check.
        if (!isSha256Hex(sum))
            throw Error(QCoreApplication::translate(
                            "BackupManifest", "The backup's manifest gives \"%1\" no valid SHA-256 sum.")
                            .arg(name));
        seen.insert(name);
        manifest.files.append({name, qint64(size), sum});
    }
    return manifest;
}

/*
 * Unpacks an upload zip held in memory into its index and data files, throwing an Error at the
 * first rule it breaks. The checks run in order: the archive's own size, then the entry count,
 * then each entry's name, then its declared size and ratio through checkEntry. Only after all of
 * these are its bytes inflated into UploadFiles.
 */
#include "apps/saffin-exchange/UploadArchive.h"

#include "apps/saffin-exchange/TextCheck.h"
#include "apps/saffin-exchange/UploadLimits.h"
#include "core/common/Error.h"
#include "core/common/ZipArchive.h"

#include <QCoreApplication>

namespace {

const char kIndexEntry[] = "RezList.new";
const char kDataEntry[] = "Rezepte.new";

} // namespace

UploadFiles unpackUpload(QByteArrayView zip, const UploadLimits &limits)
{
    // This runs before ZipReader reads anything, so an oversized attachment costs no further work.
    if (zip.size() > limits.attachmentBytes)
        throw Error(
            QCoreApplication::translate("UploadArchive", "The archive is %1 bytes, more than the %2 allowed.")
                .arg(zip.size())
                .arg(limits.attachmentBytes));
    const ZipReader archive(zip, QCoreApplication::translate("UploadArchive", "The attachment"), true);
    const qint64 count = archive.entryCount();
    if (count != 2)
        throw Error(
            QCoreApplication::translate(
                "UploadArchive", "The archive holds %1 entries; an upload holds exactly \"%2\" and \"%3\".")
                .arg(count)
                .arg(QLatin1String(kIndexEntry), QLatin1String(kDataEntry)));

    UploadFiles files;
    bool haveIndex = false, haveData = false;
    for (qint64 i = 0; i < count; ++i) {
        const ZipEntry entry = archive.entry(i);
        const QString name = printable(entry.name);
        // Names are compared as raw bytes; name is only the printable form used in messages.
        const bool isIndex = entry.name == kIndexEntry, isData = entry.name == kDataEntry;
        // With exactly two entries, refusing unknown names and repeats leaves each of the two
        // names present once after the loop.
        if ((!isIndex && !isData) || (isIndex && haveIndex) || (isData && haveData))
            throw Error(
                QCoreApplication::translate(
                    "UploadArchive", "The archive holds \"%1\"; an upload holds exactly \"%2\" and \"%3\".")
                    .arg(name, QLatin1String(kIndexEntry), QLatin1String(kDataEntry)));
        checkEntry(
            entry, name,
            {isIndex ? limits.indexBytes : limits.dataBytes, limits.ratioFloorBytes, limits.compressionRatio,
             QCoreApplication::translate(
                 "UploadArchive",
                 "The archive entry \"%1\" is compressed %2 to 1, more than a recipe can be: a zip bomb.")});
        QByteArray &bytes = isIndex ? files.index : files.data;
        // Reserving after checkEntry bounds the allocation by the entry's limit, at most 1 MiB for
        // the index with the default limits.
        bytes.reserve(qsizetype(entry.size));
        archive.readDeclared(entry, name, [&bytes](QByteArrayView piece) { bytes.append(piece); });
        (isIndex ? haveIndex : haveData) = true;
    }
    return files;
}

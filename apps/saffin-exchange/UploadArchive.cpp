#include "apps/saffin-exchange/UploadArchive.h"

#include "core/common/Error.h"
#include "apps/saffin-exchange/TextCheck.h"
#include "apps/saffin-exchange/UploadCheck.h"

#include <QCoreApplication>

#include <memory>
#include <zip.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("UploadArchive", text);
}

const char kIndexEntry[] = "RezList.new";
const char kDataEntry[] = "Rezepte.new";

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Inflates one entry, never past its declared size: a lying header cannot make it grow.
QByteArray readEntry(zip_t *archive, zip_uint64_t index, const zip_stat_t &stat)
{
    const QString name = printable(stat.name);
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw Error(tr("The archive entry \"%1\" cannot be opened: %2")
                        .arg(name, QString::fromUtf8(zip_strerror(archive))));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        char probe;
        const bool full = total == qint64(stat.size);
        const zip_int64_t got = full ? zip_fread(file.get(), &probe, 1)
                                     : zip_fread(file.get(), bytes.data() + total, stat.size - total);
        if (got < 0)
            throw Error(tr("The archive entry \"%1\" is damaged: %2")
                            .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (got == 0)
            break;
        if (full)
            throw Error(tr("The archive entry \"%1\" holds more than the %2 bytes it declares.")
                            .arg(name)
                            .arg(stat.size));
        total += got;
    }
    if (total != qint64(stat.size))
        throw Error(tr("The archive entry \"%1\" holds %2 bytes but declares %3.")
                        .arg(name)
                        .arg(total)
                        .arg(stat.size));
    return bytes;
}

} // namespace

UploadFiles unpackUpload(QByteArrayView zip, const UploadLimits &limits)
{
    if (zip.size() > limits.attachmentBytes)
        throw Error(tr("The archive is %1 bytes, more than the %2 allowed.")
                        .arg(zip.size())
                        .arg(limits.attachmentBytes));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(zip.data(), zip_uint64_t(zip.size()), 0, &error);
    std::unique_ptr<zip_t, ArchiveCloser> archive;
    if (source) {
        archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!archive)
            zip_source_free(source);
    }
    if (!archive) {
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(tr("The attachment is not a readable zip archive: %1").arg(reason));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count != 2)
        throw Error(tr("The archive holds %1 entries; an upload holds exactly \"%2\" and \"%3\".")
                        .arg(count)
                        .arg(QLatin1String(kIndexEntry), QLatin1String(kDataEntry)));

    UploadFiles files;
    bool haveIndex = false, haveData = false;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
            throw Error(tr("The archive's directory cannot be read: %1")
                            .arg(QString::fromUtf8(zip_strerror(archive.get()))));
        const QByteArray name(stat.name);
        const bool isIndex = name == kIndexEntry, isData = name == kDataEntry;
        if ((!isIndex && !isData) || (isIndex && haveIndex) || (isData && haveData))
            throw Error(tr("The archive holds \"%1\"; an upload holds exactly \"%2\" and \"%3\".")
                            .arg(printable(name), QLatin1String(kIndexEntry), QLatin1String(kDataEntry)));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            throw Error(tr("The archive entry \"%1\" is encrypted.").arg(printable(name)));
        if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
            (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
            throw Error(
                tr("The archive entry \"%1\" uses a compression other than deflate.").arg(printable(name)));
        const qint64 limit = isIndex ? limits.indexBytes : limits.dataBytes;
        if (stat.size > zip_uint64_t(limit))
            throw Error(tr("The archive entry \"%1\" declares %2 bytes, more than the %3 allowed.")
                            .arg(printable(name))
                            .arg(stat.size)
                            .arg(limit));
        if (stat.size > zip_uint64_t(limits.ratioFloorBytes) &&
            stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > zip_uint64_t(limits.compressionRatio))
            throw Error(tr("The archive entry \"%1\" is compressed %2 to 1, more than a recipe can be: "
                           "a zip bomb.")
                            .arg(printable(name))
                            .arg(stat.size / std::max<zip_uint64_t>(stat.comp_size, 1)));
        QByteArray bytes = readEntry(archive.get(), i, stat);
        (isIndex ? files.index : files.data) = std::move(bytes);
        (isIndex ? haveIndex : haveData) = true;
    }
    return files;
}

/*
 * Reads an import source from disk into an ImportBatch. A single file goes through readFile; a
 * folder is walked with std::filesystem, and each importable file found is read in name order.
 * Every read goes through readLimited, which refuses a file over the per-file limit and spends its
 * bytes from one shared ImportBudget, so the budget covers a whole folder and the pictures beside
 * its recipes. For formats whose picturesBeside flag is set, readFile fills each recipe's picture
 * from a neighbouring file. In a folder, a failing file becomes a problem line, but
 * ImportTooLargeError is rethrown so the whole path is refused.
 */
#include "core/import/SourceFiles.h"

#include "core/common/Error.h"
#include "core/common/RegularFile.h"
#include "core/import/ImportFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace {

// These are compared to each name's lower-cased suffix in the folder scan, but are used as written
// when pictureBeside builds candidate names. The static list is built on the first call.
const QStringList &pictureSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png"), QStringLiteral("webp"),
                                         QStringLiteral("gif"), QStringLiteral("bmp")};
    return suffixes;
}

// Only a regular file is read, since a FIFO or a device would never end.
QByteArray readLimited(RegularFile file, const QString &path, qint64 limit, ImportBudget &budget)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The size is checked before reading, so an oversized file is refused without being loaded.
    if (file.size() > limit)
        throw Error(
            QCoreApplication::translate("SourceFiles", "\"%1\" is larger than the import limit of %2.")
                .arg(shown, limitText(limit)));
    // Reading at most limit + 1 bytes keeps memory bounded even if the file grew after the size
    // check, and still leaves one byte past the limit for checkImportSize to see.
    const QByteArray bytes = file.read(limit + 1);
    checkImportSize(bytes, limit, shown);
    // Only bytes actually read are spent, so every read of a folder import adds up against one
    // total.
    budget.spend(bytes.size());
    return bytes;
}

// The picture a recipe file has beside it, or an empty path.
QString pictureBeside(const QFileInfo &file, const QString &named)
{
    const QDir folder = file.absoluteDir();
    // A relative "image" address is taken as a path inside the recipe's folder. If it names no
    // file, no other candidate is tried and the result is empty. An absolute address falls through
    // to the name-based search below.
    if (!named.isEmpty() && QUrl(named).isRelative()) {
        const QString path = folder.filePath(QUrl(named).path());
        return QFileInfo(path).isFile() ? path : QString();
    }
    // The same base name comes first: "Pie.cook" looks for "Pie.jpg", then "Pie.jpeg", and so on
    // in suffix order.
    QStringList candidates;
    for (const QString &suffix : pictureSuffixes())
        candidates.append(file.completeBaseName() + QLatin1Char('.') + suffix);
    // A "recipe.json" in any letter case also tries "full.<suffix>" and then every picture in its
    // folder in name order. The first candidate that exists wins, so "recipe.jpg" beats
    // "full.jpg", and "full.jpg" beats "a.png".
    if (file.fileName().compare(QLatin1String("recipe.json"), Qt::CaseInsensitive) == 0) {
        for (const QString &suffix : pictureSuffixes())
            candidates.append(QStringLiteral("full.") + suffix);
        QStringList others = folder.entryList(QDir::Files, QDir::Name);
        others.removeIf([](const QString &name) {
            return !pictureSuffixes().contains(QFileInfo(name).suffix().toLower());
        });
        candidates += others;
    }
    for (const QString &candidate : candidates)
        if (folder.exists(candidate))
            return folder.filePath(candidate);
    return {};
}

ImportBatch readFile(const QString &path, qint64 limit, ImportBudget &budget)
{
    const QFileInfo info(path);
    ImportBatch batch =
        readImportBytes(readLimited(RegularFile(path), path, limit, budget), path, limit, &budget);
    if (!importFormatOf(path)->picturesBeside)
        return batch;
    for (ImportedRecipe &recipe : batch.recipes) {
        // A recipe that already has picture bytes, or an absolute address for the fetcher, is left
        // as it is. Only an empty or relative address is resolved here.
        if (!recipe.pictureBytes.isEmpty() ||
            (!recipe.pictureAddress.isEmpty() && !QUrl(recipe.pictureAddress).isRelative()))
            continue;
        const QString picture = pictureBeside(info, recipe.pictureAddress);
        // The address is cleared whether or not a picture is found. As a result, prepareNamed in
        // StoreImport never hands a relative path to the picture fetcher.
        recipe.pictureAddress.clear();
        if (picture.isEmpty())
            continue;
        // A picture is held to the same per-file limit and budget as recipe files.
        try {
            recipe.pictureBytes = readLimited(RegularFile(picture), picture, limit, budget);
        } catch (const ImportTooLargeError &) {
            // Exceeding the budget still refuses the whole import.
            throw;
        } catch (const Error &error) {
            // Any other failure only records a problem, and the recipe is kept without a picture.
            batch.problems.append(error.text());
        }
    }
    return batch;
}

// A file met in a folder walk: its name as text, and as the bytes the file system holds.
struct WalkedFile {
    QString shown;
    QByteArray native;
};

// The files below the folder with a recipe file's name. Symbolic links to folders are not followed,
// so a link loop cannot trap the walk; broken links are left out. FIFOs and devices with such a name
// are listed too, to be refused by name, and so are names that are not UTF-8.
QList<WalkedFile> importableFilesBelow(const QString &folder)
{
    namespace fs = std::filesystem;
    QList<WalkedFile> files;
    std::error_code error;
    // The error_code overloads mean that an unreadable folder ends the walk instead of throwing.
    // The loop stops at the first error and keeps what was found before it.
    fs::recursive_directory_iterator walk(QFile::encodeName(folder).toStdString(),
                                          fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const fs::directory_entry &entry = *walk;
        std::error_code ignored;
        // is_directory follows links, so a link to a folder is skipped here as well. A link whose
        // target is gone fails exists and is dropped.
        if (entry.is_directory(ignored) || (entry.is_symlink(ignored) && !entry.exists(ignored)))
            continue;
        const QByteArray native = QByteArray::fromStdString(entry.path().native());
        // fromUtf8 replaces invalid bytes, so shown may no longer reopen the file. readImportPath
        // compares it against native before deciding how to open it.
        const QString shown = QString::fromUtf8(native);
        if (isImportableFile(shown))
            files.append({shown, native});
    }
    return files;
}

} // namespace

bool isImportableFile(const QString &fileName)
{
    return importFormatOf(fileName) != nullptr;
}

ImportBatch readImportBytes(QByteArrayView bytes, const QString &fileName, qint64 limit, ImportBudget *budget)
{
    // Errors and readers get the name with native separators.
    const QString source = QDir::toNativeSeparators(fileName);
    const ImportFormat *format = importFormatOf(fileName);
    if (!format)
        throw Error(QCoreApplication::translate("SourceFiles", "%1 is no kind of file that can be imported.")
                        .arg(source));
    // completeBaseName drops only the last suffix: "Kuchen.recipe.json" gives "Kuchen.recipe".
    return format->read(bytes, limit, source, QFileInfo(fileName).completeBaseName(), budget);
}

ImportBatch readImportPath(const QString &path, qint64 limit, ImportBudget *budget)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QCoreApplication::translate("SourceFiles", "\"%1\" does not exist.")
                        .arg(QDir::toNativeSeparators(path)));
    // The own budget is built on every call but used only when the caller passes none. A caller's
    // budget lets several paths share one total.
    ImportBudget own(kDefaultSourceTotalLimit, QDir::toNativeSeparators(path));
    ImportBudget &spent = budget ? *budget : own;
    if (!info.isDir())
        return readFile(path, limit, spent);
    QList<WalkedFile> files = importableFilesBelow(path);
    // Sorting by shown text gives a name-ordered batch whatever order the file system lists
    // entries in.
    std::sort(files.begin(), files.end(),
              [](const WalkedFile &a, const WalkedFile &b) { return a.shown < b.shown; });
    ImportBatch batch;
    for (const WalkedFile &file : files) {
        try {
            // A name that is not UTF-8 has no text that opens it: its bytes are read by its own name.
            if (QFile::encodeName(file.shown) == file.native)
                batch.append(readFile(file.shown, limit, spent));
            else
                batch.append(readImportBytes(readLimited(RegularFile(file.native), file.shown, limit, spent),
                                             file.shown, limit, &spent));
        } catch (const ImportTooLargeError &) {
            throw;
        } catch (const Error &error) {
            batch.problems.append(error.text());
        }
    }
    // A folder with nothing importable and no errors still yields a problem, so the caller never
    // gets a silently empty batch.
    if (batch.recipes.isEmpty() && batch.problems.isEmpty())
        batch.problems.append(
            QCoreApplication::translate("SourceFiles", "\"%1\" holds no file that can be imported.")
                .arg(QDir::toNativeSeparators(path)));
    return batch;
}

/*
 * Builds and inspects data folders for backup and restore tests. fillCollection and addRecipe
 * write recipes through RecipeStore, and fillCollection also writes the other data files directly.
 * dataFiles and folderContents read a folder back into name-to-bytes maps. digest shrinks such
 * maps into short printable lines, and manifestFor builds manifest JSON with real sizes and
 * SHA-256 sums.
 */
#include "tests/support/BackupSupport.h"

#include "core/backup/BackupManifest.h"
#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"
#include "core/store/RecipeStore.h"
#include "core/store/RestoreSwap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

namespace {

NewRecipe recipe(const char *name, bool withPicture)
{
    NewRecipe r;
    r.name = name;
    r.author = "Jürgen Müller";
    r.ingredients = "500 g Mehl\r\n2 Eier\r\n1 Prise Salz";
    r.preparation = QByteArray("Alles verrühren und ") + name + " backen.\r\nHeiß servieren.";
    r.dimension = "1";
    r.categories = "010010";
    r.language = "German";
    r.own = true;
    // With HandOverFile, the picture is expected from the temp2.jpg that addTo writes first.
    r.picture = withPicture ? PictureFrom::HandOverFile : PictureFrom::Nothing;
    return r;
}

void addTo(RecipeStore &store, const char *name, bool withPicture)
{
    if (withPicture) {
        // A 200×150 dark red image encoded at quality 90. It is written before addRecipe so the
        // file is in place when the recipe is added.
        QImage picture(200, 150, QImage::Format_RGB888);
        picture.fill(Qt::darkRed);
        writeFileAtomically(store.dataDir() + QStringLiteral("temp2.jpg"), encodeJpeg(picture, 90));
    }
    store.addRecipe(recipe(name, withPicture));
}

} // namespace

void fillCollection(const QString &dataDir, const char *first)
{
    {
        // The inner scope destroys the store before the other data files are written.
        RecipeStore store(dataDir);
        store.openData();
        store.loadIndex();
        store.loadDeletedNames();
        store.loadRecycleBin();
        addTo(store, first, true);
        addTo(store, "Schwäbischer Kartoffelsalat", false);
        addTo(store, "Zum Löschen", false);
        // Kept in the bin, so the collection has a recycle-bin entry as well as live recipes.
        store.deleteRecipe(QByteArray("Zum Löschen"), KeepInBin::Yes);
    }
    // These files are written directly, not through the store. Cal.dat names the first recipe, so
    // it matches whatever `first` is.
    const QPair<const char *, QByteArray> others[] = {
        {"Mlist.dat", QByteArray("Schwäbischer Kartoffelsalat\r\n")},
        {"Folderlist.dat", QByteArray("Süßes\r\n0\r\n")},
        {"Cal.dat", QByteArray("05.03.2024\r\n") + first + "\r\n"},
        {"EList.dat", QByteArray("500 g Äpfel\r\n")},
        {"Lang.ini", QByteArray("German\r\nArial\r\n497\r\n891\r\n2\r\n185\r\n161\r\n")},
    };
    for (const auto &[name, bytes] : others)
        writeFileAtomically(dataDir + QLatin1String(name), bytes);
}

void addRecipe(const QString &dataDir, const char *name, bool withPicture)
{
    // Only the data and index are opened here. Deleted names and the recycle bin are not loaded,
    // unlike in fillCollection.
    RecipeStore store(dataDir);
    store.openData();
    store.loadIndex();
    addTo(store, name, withPicture);
}

QMap<QString, QByteArray> dataFiles(const QString &dataDir)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : dataFolderFiles())
        if (const auto bytes = readFileIfExists(dataDir + name))
            files.insert(name, *bytes);
    return files;
}

QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // Hidden files and subfolders are included, keyed by path relative to folder.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files.insert(root.relativeFilePath(path), readWholeFile(path));
    }
    return files;
}

std::map<std::string, std::string> digest(const QMap<QString, QByteArray> &files)
{
    std::map<std::string, std::string> digests;
    for (const auto &[name, bytes] : files.asKeyValueRange())
        digests[name.toStdString()] =
            std::to_string(bytes.size()) + " bytes, sha256 " +
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12).toStdString();
    return digests;
}

QByteArray manifestFor(const QList<QPair<QString, QByteArray>> &files)
{
    // Fixed product name and version, the current UTC time, and an empty file list filled in
    // below.
    BackupManifest manifest{
        QStringLiteral("Saffin"), QStringLiteral("1.2"), QDateTime::currentDateTimeUtc(), {}};
    for (const auto &[name, bytes] : files)
        manifest.files.append(
            {name, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()});
    return manifestJson(manifest);
}

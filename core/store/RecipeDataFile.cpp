/*
 * Opens, locks and reads the recipe data file. open must succeed before read is useful: it opens
 * the file for unbuffered reading and writing, then takes the folder's lock, and if either step
 * fails it throws with the file left closed. close closes the file and releases the lock.
 */
#include "core/store/RecipeDataFile.h"

#include <QCoreApplication>
#include <QDir>

RecipeDataFile::RecipeDataFile(const QString &dataDir)
    : m_path(dataDir + QLatin1String(kName)), m_dataDir(dataDir), m_file(m_path)
{
}

void RecipeDataFile::open()
{
    // Unbuffered: a write the disk refuses fails at once, and no refused bytes wait in a buffer.
    m_unopened = !m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    // Only a failed open sets this flag. A refused lock below leaves it false, since the file
    // itself could be opened.
    if (m_unopened)
        throw Error(
            QCoreApplication::translate("RecipeDataFile", "Could not open the recipe data file \"%1\": %2")
                .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
    m_lock = FolderLock(m_path);
    // The lock is tried only after the open succeeds, and the file is closed again before
    // throwing.
    if (!m_lock.held()) {
        m_file.close();
        throw StoreLockedError(
            QCoreApplication::translate(
                "RecipeDataFile",
                "The cookbook in \"%1\" is already open in another Saffin window. Close that one first; "
                "this one ends without changing anything.")
                .arg(QDir::toNativeSeparators(m_dataDir)));
    }
}

void RecipeDataFile::close()
{
    m_file.close();
    m_lock.release();
}

void RecipeDataFile::ensureOpen() const
{
    if (!m_file.isOpen())
        throw Error(QCoreApplication::translate("RecipeDataFile", "The recipe data file \"%1\" is not open.")
                        .arg(m_path));
}

QByteArray RecipeDataFile::read(qint64 offset, qint64 length, QByteArrayView recipe) const
{
    QByteArray bytes;
    // A short read fails just like a failed seek, so a caller never gets fewer than `length`
    // bytes.
    if (!m_file.seek(offset) || (bytes = m_file.read(length)).size() != length)
        throw Error(
            QCoreApplication::translate("RecipeDataFile", "Could not read the recipe \"%1\" from \"%2\": %3")
                .arg(QString::fromUtf8(recipe), QLatin1String(kName), m_file.errorString()));
    return bytes;
}

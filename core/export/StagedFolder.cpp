/*
 * Builds an export in a hidden temporary folder beside the target and moves it into place with one
 * rename. The constructor refuses a taken target under Refuse and makes the temporary folder;
 * path() is where files go, and commit() syncs once and then renames. Without a commit, the
 * QTemporaryDir removes the temporary folder when the object is destroyed.
 */
#include "core/export/StagedFolder.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString templateBeside(const QString &target)
{
    const QFileInfo info(target);
    // For "/data/out" this gives "/data/.out.partial-XXXXXX", where QTemporaryDir fills in the
    // X's. Staying in the same folder keeps the rename on one file system.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial-XXXXXX");
}

void rename(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(QCoreApplication::translate("StagedFolder", "\"%1\" could not be put in place: %2")
                        .arg(shown(to), QString::fromLocal8Bit(std::strerror(errno))));
}

bool isEmptyFolder(const QFileInfo &info)
{
    // Hidden and system entries count, so a folder that holds only a dot file is not empty.
    return info.isDir() &&
           QDir(info.filePath())
               .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

void ensureFreeForFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !isEmptyFolder(info))
        throw Error(QCoreApplication::translate(
                        "StagedFolder",
                        "\"%1\" already exists and is not an empty folder; choose a new folder to export to.")
                        .arg(shown(path)));
}

StagedFolder::StagedFolder(const QString &target, Existing existing)
    : m_target(QFileInfo(target).absoluteFilePath()), m_existing(existing), m_dir(templateBeside(target))
{
    if (existing == Existing::Refuse)
        ensureFreeForFolder(m_target);
    if (!m_dir.isValid())
        throw Error(QCoreApplication::translate("StagedFolder", "No folder can be made in \"%1\": %2")
                        .arg(shown(QFileInfo(m_target).absolutePath()), m_dir.errorString()));
    // A temporary folder is made private; the export itself is an ordinary folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
}

QString StagedFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void StagedFolder::commit()
{
    syncFileSystem(m_dir.path());
    const QFileInfo target(m_target);
    // A dangling symbolic link reports exists() as false, so isSymLink() is checked as well.
    if (!target.exists() && !target.isSymLink()) {
        rename(m_dir.path(), m_target);
    } else if (isEmptyFolder(target)) {
        QDir().rmdir(m_target);
        rename(m_dir.path(), m_target);
    } else if (m_existing == Existing::Replace && target.isDir() && !target.isSymLink()) {
        // The old folder steps aside first, so that at every moment one whole export is in place.
        QTemporaryDir old(templateBeside(m_target));
        if (!old.isValid())
            throw Error(QCoreApplication::translate("StagedFolder", "\"%1\" could not be replaced: %2")
                            .arg(shown(m_target), old.errorString()));
        const QString aside = old.path() + QStringLiteral("/old");
        // The old export moves into a second temporary folder and is deleted with it when old goes
        // out of scope; if the new folder cannot be renamed in, the old one is moved back.
        rename(m_target, aside);
        try {
            rename(m_dir.path(), m_target);
        } catch (const Error &) {
            rename(aside, m_target);
            throw;
        }
    } else {
        // This throws when the target exists and is not an empty folder, as with a file, or with a
        // folder under Refuse.
        ensureFreeForFolder(m_target);
    }
    // Auto removal is turned off only after the rename has succeeded; otherwise the destructor
    // would delete the committed folder.
    m_dir.setAutoRemove(false);
}

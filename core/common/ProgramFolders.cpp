/*
 * Decides where the data and the language files live. Data stays in the executable's folder when
 * that folder already holds a portable marker or any data file. Otherwise it goes to a Saffin
 * folder under the user's data home, made with owner-only permissions on first use. When that
 * folder cannot be made or written, makeFolder throws an Error naming the path, a reason and the
 * two ways out. Language files are looked for beside the executable first, then at a path resolved
 * against it.
 */
#include "core/common/ProgramFolders.h"

#include "core/common/DataFolderFiles.h"
#include "core/common/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

QString withSlash(const QString &folder)
{
    // Appends '/' only when it is missing, so "a/b" and "a/b/" both give "a/b/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool keepsItsOwnData(const QDir &folder)
{
    // A single file from dataFolderFiles is enough to keep the data beside the program.
    if (folder.exists(QStringLiteral("portable")))
        return true;
    for (const QString &name : dataFolderFiles())
        if (folder.exists(name))
            return true;
    return false;
}

QString makeFolder(const QString &path)
{
    // Cleared so that only a failure in the steps below is reported as the reason.
    errno = 0;
    // A folder made here is the user's alone: the collection and the household's key are no other
    // account's business.
    const QString parent = QFileInfo(path).path();
    // An existing folder is accepted as it is. Otherwise missing parents are made with default
    // permissions, and only the last folder with owner-only ones.
    const bool there = QFileInfo(path).isDir() ||
                       ((QFileInfo::exists(parent) || QDir().mkpath(parent)) &&
                        QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A folder that exists but cannot be written falls through to the error below.
    if (there && QFileInfo(path).isWritable())
        return withSlash(path);
    // QDir::mkpath says only yes or no; the user needs the reason to fix it.
    const int error = errno;
    const QFileInfo info(path);
    // Reasons are tried in order: a file in the folder's place, a folder that cannot be written,
    // errno from the failed step, and a general text when errno is zero.
    const QString reason =
        info.exists() && !info.isDir() ? QCoreApplication::translate("ProgramFolders", "a file has that name")
        : info.isDir()                 ? QCoreApplication::translate("ProgramFolders", "it is not writable")
        : error != 0                   ? QString::fromLocal8Bit(std::strerror(error))
                     : QCoreApplication::translate("ProgramFolders", "it could not be made");
    throw Error(
        QCoreApplication::translate(
            "ProgramFolders",
            "Saffin cannot use its data folder \"%1\": %2. Set XDG_DATA_HOME to a writable folder, or "
            "put a file named \"portable\" beside the program to keep the data there.")
            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString userDataHome()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

ProgramFolders ProgramFolders::forExecutable(const QString &executablePath)
{
    const QDir executableFolder = QFileInfo(executablePath).absoluteDir();
    ProgramFolders folders;
    // For an executable /opt/s/bin/saffin with a file "portable" in /opt/s/bin, data is
    // "/opt/s/bin/".
    folders.data = keepsItsOwnData(executableFolder) ? withSlash(executableFolder.absolutePath())
                                                     : makeFolder(userDataHome() + QStringLiteral("/Saffin"));
    const QString besideProgram = executableFolder.absoluteFilePath(QStringLiteral("Languages"));
    // The build-time path is resolved against the executable's folder, and cleanPath folds its
    // ".." parts before the slash is added.
    folders.languages =
        withSlash(QFileInfo(besideProgram).isDir() ? besideProgram
                                                   : QDir::cleanPath(executableFolder.absoluteFilePath(
                                                         QStringLiteral(SAFFIN_LANGUAGES_FROM_PROGRAM))));
    return folders;
}

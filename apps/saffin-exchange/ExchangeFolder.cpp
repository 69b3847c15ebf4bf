/*
 * Lays out the exchange folder and gives every file path in it. Each path is built by string
 * concatenation on a root that withSlash makes absolute, cleaned and slash-terminated. The served
 * Saffin/ subtree holds the catalogue, packages and community pages; private/ holds the review
 * state, received uploads, set-aside mails, show pages, templates and the lock. The checking
 * constructor refuses a root lacking private/ or the catalogue, and init creates that layout
 * through the unchecked constructor. lockExchangeFolder turns each failed lock state into an
 * exception.
 */
#include "apps/saffin-exchange/ExchangeFolder.h"

#include "apps/saffin-exchange/CommunityPages.h"
#include "core/common/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// For example, "ex/" relative to /srv becomes "/srv/ex/". cleanPath keeps "/" as it is, so the
// root gets no second slash.
QString withSlash(const QString &path)
{
    QString root = QDir::cleanPath(QDir(path).absolutePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

void makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so init can be run again on the same
    // folder.
    if (!QDir().mkpath(path))
        throw Error(QCoreApplication::translate("ExchangeFolder", "Could not create the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(path)));
}

} // namespace

ExchangeFolder::ExchangeFolder(const QString &root, Unchecked) : m_root(withSlash(root)) {}

ExchangeFolder::ExchangeFolder(const QString &root) : m_root(withSlash(root))
{
    if (!QFileInfo(m_root + QStringLiteral("private")).isDir() || !QFileInfo(catalogue()).isFile())
        throw Error(
            QCoreApplication::translate(
                "ExchangeFolder", "\"%1\" is not an exchange folder; \"saffin-exchange init\" makes one.")
                .arg(QDir::toNativeSeparators(root)));
}

void ExchangeFolder::init(const QString &root)
{
    const QString base = withSlash(root);
    for (const char *folder :
         {"Saffin/Rezepte", "private/received", "private/set-aside", "private/show", "private/community"})
        makeFolder(base + QLatin1String(folder));
    const ExchangeFolder folder(base, Unchecked{});
    // An existing catalogue and existing templates are never overwritten, so init on a live
    // exchange keeps their content. A new catalogue starts empty.
    if (!QFileInfo::exists(folder.catalogue()))
        writeFileAtomically(folder.catalogue(), QByteArray());
    for (const QString &language : communityLanguages())
        if (!QFileInfo::exists(folder.communityTemplate(language)))
            writeFileAtomically(folder.communityTemplate(language), defaultCommunityTemplate(language));
}

QString ExchangeFolder::catalogue() const
{
    return m_root + QStringLiteral("Saffin/Rezepte.txt");
}

QString ExchangeFolder::packageIndex(const QByteArray &packageId) const
{
    return m_root + QStringLiteral("Saffin/Rezepte/RezList") + QString::fromLatin1(packageId) +
           QStringLiteral(".dat");
}

QString ExchangeFolder::packageData(const QByteArray &packageId) const
{
    return m_root + QStringLiteral("Saffin/Rezepte/Rezept") + QString::fromLatin1(packageId) +
           QStringLiteral(".dat");
}

QString ExchangeFolder::communityPage(const QString &language) const
{
    // The served page is named by the language alone, for example Saffin/German, with no
    // extension.
    return m_root + QStringLiteral("Saffin/") + language;
}

QString ExchangeFolder::communityTemplate(const QString &language) const
{
    return m_root + QStringLiteral("private/community/") + language + QStringLiteral(".html");
}

QString ExchangeFolder::statePath() const
{
    return m_root + QStringLiteral("private/review.json");
}

QString ExchangeFolder::receivedIndex(int id) const
{
    // For example, id 7 gives private/received/RezList7.dat, and receivedData(7) gives Rezept7.dat
    // next to it.
    return m_root + QStringLiteral("private/received/RezList%1.dat").arg(id);
}

QString ExchangeFolder::receivedData(int id) const
{
    return m_root + QStringLiteral("private/received/Rezept%1.dat").arg(id);
}

QString ExchangeFolder::setAsidePath(const QString &messageKey) const
{
    return m_root + QStringLiteral("private/set-aside/") + messageKey;
}

QString ExchangeFolder::readingPath() const
{
    return m_root + QStringLiteral("private/reading");
}

QString ExchangeFolder::showFolder(int id) const
{
    return m_root + QStringLiteral("private/show/%1/").arg(id);
}

QString ExchangeFolder::lockPath() const
{
    return m_root + QStringLiteral("private/lock");
}

const QStringList &ExchangeFolder::communityLanguages()
{
    static const QStringList languages{QStringLiteral("English"), QStringLiteral("German")};
    return languages;
}

FolderLock lockExchangeFolder(const QString &lockPath)
{
    // The lock is returned by value and stays held for as long as the caller keeps it.
    // HeldElsewhere becomes FolderLockedError, which runExchangeCommand turns into exit code 3. A
    // failed open, or any other state in which the lock is not held, becomes a plain Error.
    FolderLock lock(lockPath);
    const QString shown = QDir::toNativeSeparators(lockPath);
    if (lock.state() == FolderLock::State::HeldElsewhere)
        throw FolderLockedError(
            QCoreApplication::translate("ExchangeFolder",
                                        "The exchange folder is in use by another saffin-exchange command "
                                        "(it holds \"%1\").")
                .arg(shown));
    if (lock.state() == FolderLock::State::OpenFailed)
        throw Error(QCoreApplication::translate("ExchangeFolder", "Could not open the lock file \"%1\": %2")
                        .arg(shown, lock.errorText()));
    if (!lock.held())
        throw Error(QCoreApplication::translate("ExchangeFolder", "Could not lock \"%1\": %2")
                        .arg(shown, lock.errorText()));
    return lock;
}

/*
 * Lists the message files in a Maildir's new/ and cur/ folders and sorts them by key, which is the
 * file name up to its first ':'. It also marks a message read by renaming it into cur/ with 'S'
 * added to its flags.
 */
#include "apps/saffin-exchange/Maildir.h"

#include "core/common/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

QList<MaildirMessage> maildirMessages(const QString &maildir)
{
    const QDir root(maildir);
    // Only these two folders are checked, so a Maildir without tmp/ is still accepted.
    if (!root.exists(QStringLiteral("new")) || !root.exists(QStringLiteral("cur")))
        throw Error(QCoreApplication::translate(
                        "Maildir", "\"%1\" is not a Maildir: it has no folders \"new\" and \"cur\".")
                        .arg(QDir::toNativeSeparators(maildir)));
    QList<MaildirMessage> messages;
    for (const QString &folder : {QStringLiteral("new"), QStringLiteral("cur")}) {
        const QDir dir(root.filePath(folder));
        // Names starting with a dot are not messages (mail readers keep their own files so). Links,
        // FIFOs and devices are listed too, to be set aside unread with their reason.
        for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            messages.append({name.section(QLatin1Char(':'), 0, 0), dir.filePath(name)});
    }
    // Sorting by key gives the same order on every run, whichever of the two folders a message
    // lies in.
    std::sort(messages.begin(), messages.end(),
              [](const MaildirMessage &a, const MaildirMessage &b) { return a.key < b.key; });
    return messages;
}

void markSeen(const QString &maildir, const MaildirMessage &message)
{
    const QString name = message.path.section(QLatin1Char('/'), -1);
    // The flags are whatever follows ":2,". A name without it, as in new/, starts with no flags.
    QString flags = name.contains(QStringLiteral(":2,")) ? name.section(QStringLiteral(":2,"), 1) : QString();
    if (!flags.contains(QLatin1Char('S'))) {
        flags += QLatin1Char('S');
        // Flags are kept in ASCII order. For example "T" becomes "ST", and "new/abc" with no flags
        // goes to "cur/abc:2,S".
        std::sort(flags.begin(), flags.end());
    }
    const QString target =
        QDir(maildir).filePath(QStringLiteral("cur/") + message.key + QStringLiteral(":2,") + flags);
    // A message already in cur/ that has 'S' needs no rename.
    if (target == message.path)
        return;
    if (!QFile::rename(message.path, target))
        throw Error(QCoreApplication::translate("Maildir", "Could not move the message \"%1\" to \"%2\".")
                        .arg(QDir::toNativeSeparators(message.path), QDir::toNativeSeparators(target)));
}

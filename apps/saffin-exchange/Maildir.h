#pragma once

#include <QList>
#include <QString>

// A message file of a Maildir, in "new/" or "cur/".
struct MaildirMessage {
    QString key;  // the unique part of its file name (before ":"), the same in both folders
    QString path; // where it is now
};

// Every message of new/ and cur/, ordered by key. Throws Error when the folder is not a Maildir.
QList<MaildirMessage> maildirMessages(const QString &maildir);

// Moves a message of new/ to cur/ with the "seen" flag, or adds the flag to one in cur/, as mail
// readers do once they have read it. Throws Error when the rename fails.
void markSeen(const QString &maildir, const MaildirMessage &message);

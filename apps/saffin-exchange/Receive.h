#pragma once

#include <QList>
#include <QString>

class ExchangeFolder;
struct UploadLimits;

// What became of one mail.
struct ReceivedMail {
    QString message;      // Maildir key
    QList<int> recipeIds; // pending entries made from it; empty when set aside
    QString setAsideReason;
};

struct ReceiveReport {
    QList<ReceivedMail> mails; // only the mails handled in this run
    QStringList failures;      // mails that could not be handled now (file errors); tried again next run
};

// Takes every mail of the Maildir that was not handled before: a good upload becomes one pending
// entry per recipe, a bad one is set aside with its reason. The state is saved after each mail
// before the mail is marked seen, so a run killed half-way handles no mail twice.
// The caller holds the folder's lock.
ReceiveReport receiveUploads(const ExchangeFolder &folder, const QString &maildir,
                             const UploadLimits &limits);

#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

// A received recipe on its way through the review.
struct ReviewEntry {
    enum Status { Pending, Accepted, Rejected, Published };
    int id = 0;
    Status status = Pending;
    QString name, author, language; // for listings; the recipe itself is the received package
    QString sender;
    QDateTime time;       // when the mail was sent (or, without a Date header, delivered)
    QString message;      // the Maildir key of the mail it came in
    QString reason;       // why it was rejected
    QByteArray packageId; // once publish has given it one
    QDateTime published;
};

// A mail that was refused whole.
struct SetAsideMail {
    QString message, sender, reason;
    QDateTime time;
};

// Everything the kit keeps about the review, in one file replaced atomically after every step,
// so a command killed half-way leaves the state of before or after a whole step.
struct ReviewState {
    int nextId = 1;
    qint64 nextPackageId = 1; // never goes down: package ids are never given twice
    QList<ReviewEntry> entries;
    QList<SetAsideMail> setAside;
    QSet<QString> handledMessages; // Maildir keys of every mail taken in or set aside

    static ReviewState load(const QString &path); // a missing file is a fresh state
    void save(const QString &path) const;

    ReviewEntry *find(int id);

    static QString statusName(ReviewEntry::Status status);
};

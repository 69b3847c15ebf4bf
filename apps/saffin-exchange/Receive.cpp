#include "apps/saffin-exchange/Receive.h"

#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/Maildir.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "apps/saffin-exchange/UploadCheck.h"
#include "apps/saffin-exchange/UploadMail.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/RegularFile.h"
#include "core/common/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The most bytes a message can have and still carry an upload; a larger one is refused unread.
qint64 largestUploadMessage(const UploadLimits &limits)
{
    return limits.attachmentBytes * 3 / 2 + (1 << 20);
}

// How much is kept of a message refused unread: its headers and the start of its body.
constexpr qint64 kKeptHeadBytes = 64 * 1024;

// What a mail holds; `reason` says why it is set aside and `kept` what is set aside of it.
struct Examined {
    UploadMail mail;
    QList<PackageRecipe> recipes;
    QString reason;
    QByteArray kept;
};

// What is set aside of a message refused unread: its headers and the start of its body, and why (the
// whole message stays in the Maildir).
QByteArray headAndReason(RegularFile &message, const QString &reason)
{
    QByteArray head = message.read(kKeptHeadBytes);
    head += QCoreApplication::translate(
                "Receive",
                "\n\n[saffin-exchange kept only the first %1 of the message's %2 bytes; the whole message "
                "stays in the Maildir. Set aside: %3]\n")
                .arg(head.size())
                .arg(message.size())
                .arg(reason)
                .toUtf8();
    return head;
}

// Only a regular file of the Maildir is read, and a link is not followed: what is set aside is what
// was delivered, never a file elsewhere that a link names.
Examined examine(const MaildirMessage &message, const UploadLimits &limits)
{
    Examined result;
    try {
        RegularFile file(message.path, RegularFile::Links::Refused);
        // A message far beyond any upload is refused without reading it.
        if (file.size() > largestUploadMessage(limits)) {
            result.reason =
                QCoreApplication::translate("Receive", "The message is %1 bytes, more than an upload can be.")
                    .arg(file.size());
            result.kept = headAndReason(file, result.reason);
            return result;
        }
        result.kept = file.read(largestUploadMessage(limits));
        result.mail = readUploadMail(result.kept, limits.attachmentBytes);
        result.recipes = checkUpload(result.mail.archive, limits);
    } catch (const Error &error) {
        result.reason = error.text();
        if (result.kept.isEmpty())
            result.kept =
                QCoreApplication::translate("Receive", "[saffin-exchange did not read this message: %1]\n")
                    .arg(result.reason)
                    .toUtf8();
    }
    return result;
}

// A message whose reading ended an earlier run before it was handled is not read again, so one
// message cannot stop the intake for good.
Examined endedAnEarlierRun(const QString &maildir, const MaildirMessage &message)
{
    Examined result;
    result.reason = QCoreApplication::translate(
        "Receive", "An earlier run ended while reading this message; it is set aside unread.");
    result.kept = QCoreApplication::translate("Receive", "[saffin-exchange did not read this message again: "
                                                         "%1 It stays in the Maildir as %2.]\n")
                      .arg(result.reason, QDir(maildir).relativeFilePath(message.path))
                      .toUtf8();
    return result;
}

} // namespace

ReceiveReport receiveUploads(const ExchangeFolder &folder, const QString &maildir, const UploadLimits &limits)
{
    ReceiveReport report;
    ReviewState state = ReviewState::load(folder.statePath());
    for (const MaildirMessage &message : maildirMessages(maildir)) {
        try {
            if (!state.handledMessages.contains(message.key)) {
                ReceivedMail received{message.key, {}, {}};
                const QDateTime delivered = QFileInfo(message.path).lastModified();
                // The message read is named on disk first: should reading it end the run, the next
                // run sets it aside instead of meeting it again.
                const bool metBefore = readFileIfExists(folder.readingPath()) == message.key.toUtf8();
                writeFileAtomically(folder.readingPath(), message.key.toUtf8());
                const Examined examined =
                    metBefore ? endedAnEarlierRun(maildir, message) : examine(message, limits);
                const QDateTime time = examined.mail.date.isValid() ? examined.mail.date : delivered;
                if (!examined.reason.isEmpty()) {
                    writeFileAtomically(folder.setAsidePath(message.key), examined.kept);
                    state.setAside.append({message.key, examined.mail.sender, examined.reason, time});
                    received.setAsideReason = examined.reason;
                }
                for (const PackageRecipe &recipe : examined.recipes) {
                    // The recipe alone, as a package of the client's layout.
                    const int id = state.nextId++;
                    const PackageFiles package = writePackage({recipe});
                    writeFileAtomically(folder.receivedData(id), package.data);
                    writeFileAtomically(folder.receivedIndex(id), package.index);
                    ReviewEntry entry;
                    entry.id = id;
                    entry.name = QString::fromUtf8(recipe.name);
                    entry.author = QString::fromUtf8(recipe.author);
                    entry.language = fromAnsi(recipe.language);
                    entry.sender = examined.mail.sender;
                    entry.time = time;
                    entry.message = message.key;
                    state.entries.append(entry);
                    received.recipeIds.append(id);
                }
                state.handledMessages.insert(message.key);
                state.save(folder.statePath());
                removeFileIfExists(folder.readingPath());
                report.mails.append(received);
            }
            markSeen(maildir, message);
        } catch (const Error &error) {
            report.failures.append(
                QCoreApplication::translate("Receive", "%1: %2").arg(message.key, error.text()));
            state = ReviewState::load(folder.statePath()); // forget the half-done step
            // The run goes on, so the message did not end it: it is tried again next time.
            QFile::remove(folder.readingPath());
        }
    }
    return report;
}

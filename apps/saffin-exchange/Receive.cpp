#include "apps/saffin-exchange/Receive.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextEncoding.h"
#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/Maildir.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "apps/saffin-exchange/UploadCheck.h"
#include "apps/saffin-exchange/UploadMail.h"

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

// What a mail holds; `reason` says why it is set aside. Throws Error only when it cannot be read.
struct Examined {
    UploadMail mail;
    QList<PackageRecipe> recipes;
    QString reason;
};

Examined examine(const MaildirMessage &message, const UploadLimits &limits)
{
    Examined result;
    // A message far beyond any upload is refused without reading it.
    const qint64 size = QFileInfo(message.path).size();
    if (size > largestUploadMessage(limits)) {
        result.reason =
            QCoreApplication::translate("Receive", "The message is %1 bytes, more than an upload can be.")
                .arg(size);
        return result;
    }
    try {
        result.mail = readUploadMail(readWholeFile(message.path), limits.attachmentBytes);
        result.recipes = checkUpload(result.mail.archive, limits);
    } catch (const Error &error) {
        result.reason = error.text();
    }
    return result;
}

// What the maintainers get to look at, written through a temporary file, so it is whole or absent:
// a copy of a message that could be an upload; of a larger one only its head and why, so what is
// set aside stays small (the whole message stays in the Maildir).
void keepForReview(const QString &from, const QString &to, const QString &reason, const UploadLimits &limits)
{
    const qint64 size = QFileInfo(from).size();
    if (size <= largestUploadMessage(limits)) {
        removeFileIfExists(to);
        if (!QFile::copy(from, to))
            throw Error(QCoreApplication::translate("Receive", "Could not keep a copy of \"%1\" as \"%2\".")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
        return;
    }
    QFile message(from);
    if (!message.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("Receive", "Could not read \"%1\": %2")
                        .arg(QDir::toNativeSeparators(from), message.errorString()));
    QByteArray head = message.read(kKeptHeadBytes);
    head += QCoreApplication::translate(
                "Receive",
                "\n\n[saffin-exchange kept only the first %1 of the message's %2 bytes; the whole message "
                "stays in the Maildir. Set aside: %3]\n")
                .arg(head.size())
                .arg(size)
                .arg(reason)
                .toUtf8();
    writeFileAtomically(to, head);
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
                const Examined examined = examine(message, limits);
                const QDateTime time = examined.mail.date.isValid() ? examined.mail.date : delivered;
                if (!examined.reason.isEmpty()) {
                    keepForReview(message.path, folder.setAsidePath(message.key), examined.reason, limits);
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
                report.mails.append(received);
            }
            markSeen(maildir, message);
        } catch (const Error &error) {
            report.failures.append(
                QCoreApplication::translate("Receive", "%1: %2").arg(message.key, error.text()));
            state = ReviewState::load(folder.statePath()); // forget the half-done step
        }
    }
    return report;
}

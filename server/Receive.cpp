/*
 * Takes upload mails from a maildir into the review state. Each message whose key the state has
 * not yet handled is examined. A message refused for its size, form or content is copied to its
 * set-aside path along with the reason. Each recipe a message holds becomes a one-recipe package
 * under a fresh id, plus a review entry. The state is saved after every handled message, and each
 * message, whether handled now or in an earlier run, is then marked seen. A failure on one message
 * is reported with its key and the state is reloaded, so the loop goes on with the next message.
 */
#include "server/Receive.h"

#include "common/Error.h"
#include "common/FileIO.h"
#include "common/TextEncoding.h"
#include "server/ExchangeFolder.h"
#include "server/Maildir.h"
#include "server/ReviewState.h"
#include "server/UploadCheck.h"
#include "server/UploadMail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Receive", text);
}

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
    // Example: with attachmentBytes of 10485760, any message over 15728640 + 1048576 = 16777216
    // bytes is refused without being read.
    if (size > limits.attachmentBytes * 3 / 2 + (1 << 20)) {
        result.reason = tr("The message is %1 bytes, more than an upload can be.").arg(size);
        return result;
    }
    // When checkUpload throws, the parsed mail stays in the result, so a set-aside entry still
    // gets the sender and the date.
    try {
        result.mail = readUploadMail(readWholeFile(message.path), limits.attachmentBytes);
        result.recipes = checkUpload(result.mail.archive, limits);
    } catch (const Error &error) {
        result.reason = error.text();
    }
    return result;
}

// A copy for the maintainers to look at, made through a temporary file, so it is whole or absent.
void keepCopy(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so an earlier copy under the same name is
    // removed first.
    removeFileIfExists(to);
    if (!QFile::copy(from, to))
        throw Error(tr("Could not keep a copy of \"%1\" as \"%2\".")
                        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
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
                // The mail's own date is used when it parsed as valid; otherwise the file's
                // modification time is used.
                const QDateTime time = examined.mail.date.isValid() ? examined.mail.date : delivered;
                if (!examined.reason.isEmpty()) {
                    keepCopy(message.path, folder.setAsidePath(message.key));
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
                // The message is marked handled and saved only after every package is written, so
                // a throw before this point leaves it to be examined again on the next run.
                state.handledMessages.insert(message.key);
                state.save(folder.statePath());
                report.mails.append(received);
            }
            // This is reached for messages handled in earlier runs too, so a message whose marking
            // failed after its state was saved gets marked now.
            markSeen(maildir, message);
        } catch (const Error &error) {
            report.failures.append(tr("%1: %2").arg(message.key, error.text()));
            // Reloading drops the ids, entries and set-aside record that this message added in
            // memory but never saved.
            state = ReviewState::load(folder.statePath()); // forget the half-done step
        }
    }
    return report;
}

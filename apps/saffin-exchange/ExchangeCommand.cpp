/*
 * Parses and runs one saffin-exchange command line. run() checks the options and positional
 * arguments against kCommands and the per-command rules before touching the disk, and throws
 * UsageError for any misuse. It then opens the exchange folder, takes the folder's lock for the
 * rest of the command and dispatches. runExchangeCommand maps UsageError, FolderLockedError and
 * any other Error to the exit codes, and prints the usage text only for usage errors. accept and
 * reject apply each id to one loaded ReviewState and save that state once at the end.
 */
#include "apps/saffin-exchange/ExchangeCommand.h"

#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/Publish.h"
#include "apps/saffin-exchange/Receive.h"
#include "apps/saffin-exchange/Review.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "apps/saffin-exchange/UploadCheck.h"
#include "core/common/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

// The arguments a command takes after its name: the folder, then these.
struct CommandShape {
    const char *name;
    // These counts are of the arguments after DIR.
    int minArguments, maxArguments; // after DIR; -1: no upper bound
};
// For example, accept needs at least one id and takes any number of them, while receive takes
// exactly one maildir.
constexpr CommandShape kCommands[] = {
    {"init", 0, 0},   {"receive", 1, 1}, {"pending", 0, 0}, {"accept", 1, -1},
    {"reject", 1, 1}, {"show", 1, 1},    {"publish", 0, 0},
};

// Thrown only for misuse of the command line, so the caller can add the usage text and exit with
// ExitUsage.
struct UsageError {
    QString text;
};

// Every text must parse as an integer of at least 1. The first bad one aborts the whole command
// before anything has changed: "3 0" stops at 0, and "3 x" stops at x.
QList<int> idsOf(const QStringList &texts)
{
    QList<int> ids;
    for (const QString &text : texts) {
        bool ok = false;
        const int id = text.toInt(&ok);
        if (!ok || id < 1)
            throw UsageError{
                QCoreApplication::translate("ExchangeCommand",
                                            "\"%1\" is not a recipe id (the first column of \"pending\").")
                    .arg(text)};
        ids.append(id);
    }
    return ids;
}

// An invalid time prints as "-", so each pending line still has six tab-separated fields.
QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QStringLiteral("-");
}

// init runs without the checked constructor, because that constructor refuses a folder lacking
// private/ or the catalogue, and init is what creates them. The stored next package id is raised
// to at least the one after the published packages, so the counter never moves back. Then the
// community pages are rewritten.
int runInit(const QString &dir, QTextStream &out)
{
    ExchangeFolder::init(dir);
    const ExchangeFolder folder(dir);
    const FolderLock lock = lockExchangeFolder(folder.lockPath());
    ReviewState state = ReviewState::load(folder.statePath());
    state.nextPackageId = std::max(state.nextPackageId, packageIdAfterPublished(folder));
    state.save(folder.statePath());
    writeCommunityPages(folder, state);
    out << QCoreApplication::translate("ExchangeCommand",
                                       "Exchange folder ready: serve \"%1\"; \"%2\" stays private.")
               .arg(QDir::toNativeSeparators(QDir(dir).absoluteFilePath(QStringLiteral("Saffin"))),
                    QDir::toNativeSeparators(QDir(dir).absoluteFilePath(QStringLiteral("private"))))
        << '\n';
    return ExitOk;
}

int runReceive(const ExchangeFolder &folder, const QString &maildir, QTextStream &out, QTextStream &err)
{
    // Each mail prints either its set-aside reason or its new pending ids. Failures go to err and
    // make the exit code ExitItemFailed, while the mails that went through still count.
    const ReceiveReport report = receiveUploads(folder, maildir, UploadLimits{});
    for (const ReceivedMail &mail : report.mails) {
        if (!mail.setAsideReason.isEmpty()) {
            out << QCoreApplication::translate("ExchangeCommand", "%1: set aside: %2")
                       .arg(mail.message, mail.setAsideReason)
                << '\n';
            continue;
        }
        QStringList ids;
        for (int id : mail.recipeIds)
            ids << QString::number(id);
        out << QCoreApplication::translate("ExchangeCommand", "%1: %2 recipe(s) pending: %3")
                   .arg(mail.message)
                   .arg(ids.size())
                   .arg(ids.join(QLatin1Char(' ')))
            << '\n';
    }
    for (const QString &failure : report.failures)
        err << failure << '\n';
    // "No new mail" is printed only when there were neither mails nor failures.
    if (report.mails.isEmpty() && report.failures.isEmpty())
        out << QCoreApplication::translate("ExchangeCommand", "No new mail.") << '\n';
    return report.failures.isEmpty() ? ExitOk : ExitItemFailed;
}

int runPending(const ExchangeFolder &folder, QTextStream &out)
{
    const ReviewState state = ReviewState::load(folder.statePath());
    for (const ReviewEntry &entry : state.entries)
        if (entry.status == ReviewEntry::Pending)
            out << entry.id << '\t' << entry.name << '\t' << entry.author << '\t' << entry.language << '\t'
                << entry.sender << '\t' << timeText(entry.time) << '\n';
    return ExitOk;
}

int runPublish(const ExchangeFolder &folder, ReviewState &state, QTextStream &out, QTextStream &err)
{
    // Each published recipe is printed with its package id, and failures go to err. As with
    // receive, any failure makes the exit code ExitItemFailed.
    const PublishReport report = publish(folder, state);
    for (const auto &[id, packageId] : report.published)
        out << QCoreApplication::translate("ExchangeCommand", "Recipe %1 published as package %2.")
                   .arg(id)
                   .arg(QString::fromLatin1(packageId))
            << '\n';
    for (const QString &failure : report.failures)
        err << failure << '\n';
    if (report.published.isEmpty() && report.failures.isEmpty())
        out << QCoreApplication::translate("ExchangeCommand", "Nothing to publish.") << '\n';
    return report.failures.isEmpty() ? ExitOk : ExitItemFailed;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // parse() is used instead of process(), so errors come back as text for UsageError instead of
    // the parser ending the program. parse() also treats arguments[0] as the program's name.
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("ExchangeCommand", "Show this help."));
    const QCommandLineOption why(
        QStringLiteral("why"), QCoreApplication::translate("ExchangeCommand", "Why the recipe is rejected."),
        QCoreApplication::translate("ExchangeCommand", "TEXT"));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QCoreApplication::translate("ExchangeCommand", "Accept even a recipe already in the catalogue."));
    parser.addOptions({help, why, force});
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
    if (parser.isSet(help)) {
        out << exchangeUsage();
        return ExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    // positional holds the command, then DIR, then the rest. With fewer than two, the message
    // names whichever one is missing.
    if (positional.size() < 2)
        throw UsageError{positional.isEmpty()
                             ? QCoreApplication::translate("ExchangeCommand", "No command given.")
                             : QCoreApplication::translate("ExchangeCommand", "No exchange folder given.")};
    const QString command = positional.at(0), dir = positional.at(1);
    const QStringList rest = positional.mid(2);
    const auto shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const CommandShape &c) { return command == QLatin1String(c.name); });
    if (shape == std::end(kCommands))
        throw UsageError{
            QCoreApplication::translate("ExchangeCommand", "Unknown command \"%1\".").arg(command)};
    // A maxArguments of -1 skips the upper check; for example, "accept DIR 3 5 8" passes with
    // three ids.
    if (rest.size() < shape->minArguments || (shape->maxArguments >= 0 && rest.size() > shape->maxArguments))
        throw UsageError{
            QCoreApplication::translate("ExchangeCommand", "Wrong number of arguments for \"%1\".")
                .arg(command)};
    // --why must be given exactly when the command is reject, and --force is allowed only with
    // accept.
    if (parser.isSet(why) != (command == QLatin1String("reject")) ||
        (parser.isSet(force) && command != QLatin1String("accept")))
        throw UsageError{QCoreApplication::translate(
            "ExchangeCommand", "\"--why\" belongs to reject (and is needed there), \"--force\" to accept.")};
    if (command == QLatin1String("reject") && parser.value(why).trimmed().isEmpty())
        throw UsageError{QCoreApplication::translate("ExchangeCommand", "\"--why\" needs a reason.")};
    // Ids are parsed up front for the three commands that take them, so a bad id is a usage error
    // before the folder is opened or locked.
    const QList<int> ids = command == QLatin1String("accept") || command == QLatin1String("reject") ||
                                   command == QLatin1String("show")
                               ? idsOf(rest)
                               : QList<int>();

    if (command == QLatin1String("init"))
        return runInit(dir, out);
    const ExchangeFolder folder(dir);
    // The lock object lives until run returns, so it covers every command below. receive and
    // pending leave before the state is loaded here.
    const FolderLock lock = lockExchangeFolder(folder.lockPath());
    if (command == QLatin1String("receive"))
        return runReceive(folder, rest.at(0), out, err);
    if (command == QLatin1String("pending"))
        return runPending(folder, out);

    // The state is loaded only after the lock is held, so no other saffin-exchange command changes
    // it meanwhile.
    ReviewState state = ReviewState::load(folder.statePath());
    if (command == QLatin1String("publish"))
        return runPublish(folder, state, out, err);
    if (command == QLatin1String("show")) {
        // show takes exactly one id, according to kCommands, hence first().
        const QString page = showEntry(folder, state, ids.first());
        out << QCoreApplication::translate("ExchangeCommand", "Recipe %1's page: %2")
                   .arg(ids.first())
                   .arg(QDir::toNativeSeparators(page))
            << '\n';
        return ExitOk;
    }
    int exit = ExitOk;
    // Each id is tried on its own; a failing one is reported, sets the exit code, and the others
    // still go ahead.
    for (int id : ids) {
        try {
            if (command == QLatin1String("accept"))
                acceptEntry(folder, state, id, parser.isSet(force));
            else
                rejectEntry(state, id, parser.value(why));
            out << QCoreApplication::translate("ExchangeCommand", "Recipe %1 %2.")
                       .arg(id)
                       .arg(ReviewState::statusName(state.find(id)->status))
                << '\n';
        } catch (const Error &error) {
            err << error.text() << '\n';
            exit = ExitItemFailed;
        }
    }
    // The state is saved once after the loop, so the accepts and rejects that succeeded are kept
    // even when some ids failed.
    state.save(folder.statePath());
    return exit;
}

} // namespace

QString exchangeUsage()
{
    return QCoreApplication::translate(
        "ExchangeCommand",
        "Usage: saffin-exchange COMMAND DIR [ARGUMENTS]\n"
        "The recipe exchange's side: takes uploaded recipes in from a Maildir, lets maintainers\n"
        "review them, and publishes them as static files below DIR/Saffin for any web server.\n"
        "\n"
        "Commands:\n"
        "  init DIR                    make DIR an exchange folder (DIR/Saffin is served,\n"
        "                              DIR/private is not); an existing catalogue stays\n"
        "  receive DIR MAILDIR         take in the mails of MAILDIR (new/ and cur/) not seen before;\n"
        "                              a good upload becomes pending recipes, a bad one is set aside\n"
        "  pending DIR                 list the recipes waiting for review, one per line:\n"
        "                              id, name, author, language, sender, time (tab-separated)\n"
        "  accept DIR ID... [--force]  accept recipes; one whose name and author are in the\n"
        "                              catalogue already is refused unless --force\n"
        "  reject DIR ID --why TEXT    reject a recipe, saying why\n"
        "  show DIR ID                 write the recipe's page for a browser and say where\n"
        "  publish DIR                 publish the accepted recipes: packages, catalogue entries,\n"
        "                              community pages\n"
        "\n"
        "Options:\n"
        "  -h, --help                  show this help\n"
        "\n"
        "Exit codes: 0 done; 1 some item failed (the others were done); 2 wrong command line;\n"
        "3 the exchange folder is in use by another saffin-exchange command.\n");
}

int runExchangeCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    int exit = ExitOk;
    try {
        exit = run(arguments, out, err);
    } catch (const UsageError &error) {
        err << error.text << "\n\n" << exchangeUsage();
        exit = ExitUsage;
    } catch (const FolderLockedError &error) {
        err << error.text() << '\n';
        exit = ExitFolderLocked;
    } catch (const Error &error) {
        err << error.text() << '\n';
        exit = ExitItemFailed;
    }
    // Both streams are flushed before the exit code is returned, so everything written reaches the
    // output.
    out.flush();
    err.flush();
    return exit;
}

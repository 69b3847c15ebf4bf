/*
 * Runs the import command. It opens the store under its lock and loads a category matcher. Then it
 * reads each source and adds its recipes, printing each added name to out and warnings and
 * failures to err. A source fails when it adds no recipe, whether it threw or held none, and any
 * such source makes the exit code ExitSomeFailed.
 */
#include "cli/ImportCommand.h"

#include "cli/CommandLine.h"
#include "cli/SavedSettings.h"
#include "cli/StoreLock.h"
#include "interchange/ImportSource.h"
#include "interchange/StoreImport.h"
#include "online/ImportFetchers.h"
#include "online/WebFetcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ImportCommand", text);
}

// The language the window shows, English when "Lang.ini" names none that is there.
QString interfaceLanguage(const QString &dataDir, const CategoryMatcher &matcher)
{
    const QString language = readSavedSettings(dataDir).language;
    return matcher.hasLanguage(language) ? language : QStringLiteral("English");
}

} // namespace

int runImport(const QStringList &sources, const QString &dataDir, const QString &languageDir,
              QTextStream &out, QTextStream &err)
{
    RecipeStore store(dataDir);
    // The index and the deleted names load inside the lock, so a locked or unreadable store ends
    // the command with the exit code runUnderStoreLock returns.
    if (const int opened = runUnderStoreLock(store, err,
                                             [&store] {
                                                 store.loadIndex();
                                                 store.loadDeletedNames();
                                             });
        opened != ExitSuccess)
        return opened;
    if (!store.damageReport().isEmpty())
        err << store.damageReport() << '\n';

    CategoryMatcher matcher;
    // A language folder that fails to load is reported, and the import goes on with the
    // default-constructed matcher.
    try {
        matcher = CategoryMatcher::fromFolder(languageDir);
    } catch (const Error &error) {
        err << error.text() << '\n';
    }
    WebFetcher web;
    const ImportContext context{matcher, interfaceLanguage(dataDir, matcher), pictureFetcher(web)};
    const PageFetcher fetchPage = pageFetcher(web);

    bool allGave = true;
    for (const QString &source : sources) {
        const QString shown = isWebAddress(source) ? source : QFileInfo(source).filePath();
        QStringList reasons;
        int added = 0;
        try {
            const ImportBatch batch = readImportSource(source, fetchPage);
            const ImportOutcome outcome = importRecipes(store, batch.recipes, context);
            for (const QByteArray &name : outcome.added)
                out << tr("Imported: %1").arg(QString::fromUtf8(name)) << '\n';
            // out is flushed before any warning goes to err, so the added names are written out
            // first.
            out.flush();
            added = int(outcome.added.size());
            reasons = outcome.failures + batch.problems;
            // Warnings print only when something was added; otherwise the same reasons go into the
            // Failed line below.
            if (added > 0)
                for (const QString &warning : outcome.warnings + reasons)
                    err << tr("Warning: %1").arg(warning) << '\n';
        } catch (const Error &error) {
            // A thrown Error leaves added at 0, so the source is reported as failed with this
            // text.
            reasons.append(error.text());
        }
        if (added == 0) {
            allGave = false;
            err << tr("Failed: %1: %2")
                       .arg(shown,
                            reasons.isEmpty() ? tr("no recipe found") : reasons.join(QLatin1String("; ")))
                << '\n';
        }
        err.flush();
    }
    return allGave ? ExitSuccess : ExitSomeFailed;
}

/*
 * Carries out "saffin import": takes the store's lock, loads its index and deleted names, then
 * reads every source before adding any recipe. Reading goes through readImportSource with a
 * per-source limit and one ImportBudget shared by all sources; when that budget is exceeded the
 * command stops before the store changes. The batches are then imported in source order, each
 * source reporting its added names on out and its warnings or failure on err.
 */
#include "apps/saffin/cli/ImportCommand.h"

#include "apps/saffin/cli/CommandLineExit.h"
#include "apps/saffin/cli/SavedSettings.h"
#include "apps/saffin/cli/StoreLock.h"
#include "core/common/QuotedInput.h"
#include "core/import/ImportSource.h"
#include "core/import/StoreImport.h"
#include "core/online/ImportFetchers.h"
#include "core/online/WebFetcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

// The language the window shows, English when "Lang.ini" names none that is there.
QString interfaceLanguage(const QString &dataDir, const CategoryMatcher &matcher)
{
    const QString language = readSavedSettings(dataDir).language;
    // The saved language is kept only when the matcher knows it, so the context never names a
    // language the matcher lacks.
    return matcher.hasLanguage(language) ? language : QStringLiteral("English");
}

} // namespace

int runImport(const QStringList &sources, const QString &dataDir, const QString &languageDir,
              QTextStream &out, QTextStream &err)
{
    RecipeStore store(dataDir);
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
    try {
        // A language folder that cannot be read is reported, and the import goes on with a
        // default-built matcher.
        matcher = CategoryMatcher::fromFolder(languageDir);
    } catch (const Error &error) {
        err << error.text() << '\n';
    }
    // One fetcher serves both the pictures of the recipes and the pages of web sources.
    WebFetcher web;
    const ImportContext context{matcher, interfaceLanguage(dataDir, matcher), pictureFetcher(web)};
    const PageFetcher fetchPage = pageFetcher(web);

    // Every source is read before the first recipe is written, so an import that brings in more
    // than its bound writes nothing at all.
    struct Read {
        ImportBatch batch;
        std::optional<QString> failure;
    };
    ImportBudget whole(kDefaultImportTotalLimit, QString());
    QList<Read> reads;
    for (const QString &source : sources) {
        Read read;
        try {
            // A failing source is remembered in its Read and the loop goes on, so one bad source
            // does not stop the others from being read.
            read.batch = readImportSource(source, fetchPage, kDefaultImportLimit, &whole);
        } catch (const Error &error) {
            read.failure = error.text();
        }
        // The shared budget is checked after each source; on overflow the read's failure text, if
        // any, is printed and the command ends before anything is written.
        if (whole.exceeded()) {
            err << read.failure.value_or(QString()) << '\n';
            err.flush();
            return ExitSomeFailed;
        }
        reads.append(std::move(read));
    }

    bool allGave = true;
    // reads holds one entry per source in the same order, since the first loop appended one for
    // every source, so index i pairs them.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString &source = sources[i];
        const Read &read = reads[i];
        const QString shown = isWebAddress(source) ? source : QFileInfo(source).filePath();
        QStringList reasons;
        int added = 0;
        if (read.failure) {
            reasons.append(*read.failure);
        } else {
            const ImportOutcome outcome = importRecipes(store, read.batch.recipes, context);
            for (const QByteArray &name : outcome.added)
                out << QCoreApplication::translate("ImportCommand", "Imported: %1")
                           .arg(QString::fromUtf8(name))
                    << '\n';
            out.flush();
            added = int(outcome.added.size());
            // Import failures and problems met while reading are merged; they are printed as
            // warnings only when something was added, and otherwise become the reason the source
            // failed.
            reasons = summedUp(outcome.failures + read.batch.problems);
            if (added > 0)
                for (const QString &warning : summedUp(outcome.warnings) + reasons)
                    err << QCoreApplication::translate("ImportCommand", "Warning: %1").arg(warning) << '\n';
        }
        // A source that added nothing counts as failed, whether it could not be read, held no
        // recipes or lost all of them to failures; with no reason at hand it reads "no recipe
        // found".
        if (added == 0) {
            allGave = false;
            err << QCoreApplication::translate("ImportCommand", "Failed: %1: %2")
                       .arg(shown, reasons.isEmpty()
                                       ? QCoreApplication::translate("ImportCommand", "no recipe found")
                                       : reasons.join(QLatin1String("; ")))
                << '\n';
        }
        // Flushing both streams after each source keeps the out and err lines in source order when
        // they share a terminal.
        err.flush();
    }
    return allGave ? ExitSuccess : ExitSomeFailed;
}

/*
 * Turns the words after "export" into an ExportRequest and carries it out on the recipe store.
 * parseExport fills the format from --format and keeps the other arguments in order, the first as
 * the output and the rest as recipe names. runExport then takes the store's lock, resolves the
 * names to records, builds the page style from the saved settings and the language file, and hands
 * everything to exportRecipes. Missing names and per-recipe failures are reported but do not stop
 * the export; they only turn the exit code into ExitSomeFailed.
 */
#include "apps/saffin/cli/ExportCommand.h"

#include "apps/saffin/cli/CommandLineExit.h"
#include "apps/saffin/cli/SavedSettings.h"
#include "apps/saffin/cli/StoreLock.h"
#include "core/common/LanguageTexts.h"
#include "core/export/Cookbook.h"
#include "core/export/ExportedRecipe.h"
#include "core/store/RecipeStore.h"
#include "ui/print/CookbookPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

} // namespace

std::optional<ExportRequest> parseExport(const QStringList &arguments, QString &problem)
{
    ExportRequest request;
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString format;
        // Both "--format pdf" and "--format=pdf" are taken; when the option comes more than once,
        // the last one wins.
        if (argument == QLatin1String("--format")) {
            if (++i == arguments.size()) {
                problem = QCoreApplication::translate("ExportCommand",
                                                      "saffin export: --format needs json, html or pdf.");
                return std::nullopt;
            }
            format = arguments[i];
        } else if (argument.startsWith(QLatin1String("--format="))) {
            // 9 is the length of "--format=", so "--format=html" leaves "html".
            format = argument.mid(9);
        } else {
            // Every argument that is not the format option, with or without leading dashes, keeps
            // its place here; the first becomes the output.
            rest.append(argument);
            continue;
        }
        const std::optional<ExportFormat> chosen = exportFormatNamed(format);
        if (!chosen) {
            problem = QCoreApplication::translate(
                          "ExportCommand", "saffin export: unknown format \"%1\"; use json, html or pdf.")
                          .arg(format);
            return std::nullopt;
        }
        request.format = *chosen;
    }
    // An empty first argument is refused as well, so the output is never an empty path.
    if (rest.isEmpty() || rest.first().isEmpty()) {
        problem =
            QCoreApplication::translate("ExportCommand", "saffin export: name the output folder or file.");
        return std::nullopt;
    }
    request.output = rest.takeFirst();
    for (const QString &name : rest)
        request.names.append(name.toUtf8());
    return request;
}

int runExport(const ExportRequest &request, const QString &dataDir, const QString &languageDir,
              QTextStream &out, QTextStream &err)
{
    RecipeStore store(dataDir);
    // Only the index is loaded under the lock; any Error there comes back as an exit code and
    // nothing is exported.
    if (const int opened = runUnderStoreLock(store, err, [&store] { store.loadIndex(); });
        opened != ExitSuccess)
        return opened;
    // A damaged store is reported, but the export goes on with what the index holds.
    if (!store.damageReport().isEmpty())
        err << store.damageReport() << '\n';

    QList<QByteArray> missing;
    const QList<int> records = recordsToExport(store, request.names, &missing);
    bool allDone = missing.isEmpty();
    for (const QByteArray &name : missing)
        err << QCoreApplication::translate("ExportCommand", "Failed: %1: no recipe of this name")
                   .arg(QString::fromUtf8(name))
            << '\n';
    // Missing names alone do not end the command; nothing is written only when no record at all
    // was found.
    if (records.isEmpty()) {
        err << QCoreApplication::translate("ExportCommand",
                                           "Failed: there is no recipe to export; nothing was written.")
            << '\n';
        return ExitSomeFailed;
    }

    const SavedSettings settings = readSavedSettings(dataDir);
    LanguageTexts texts;
    // The path is joined by plain concatenation, so languageDir must end in a separator: with
    // "/x/Languages/" and the language "English" it is "/x/Languages/English.txt".
    const QString languageFile = languageDir + settings.language + QStringLiteral(".txt");
    try {
        // Without a known language name or its file, texts stays empty; a file that fails to load
        // is only a warning, and the export goes on with texts as it stands.
        if (isLanguageName(settings.language) && QFileInfo::exists(languageFile))
            texts.load(languageFile);
    } catch (const Error &error) {
        err << QCoreApplication::translate("ExportCommand", "Warning: %1").arg(error.text()) << '\n';
    }
    const CookbookStyle style{
        {settings.fontName, settings.fontSize}, texts, cookbookWords(languageNamed(settings.language))};
    try {
        const ExportOutcome outcome =
            exportRecipes(request.format, store, records, request.output, style, exportCookbookPdf);
        for (const QByteArray &name : outcome.written)
            out << QCoreApplication::translate("ExportCommand", "Exported: %1").arg(QString::fromUtf8(name))
                << '\n';
        out << QCoreApplication::translate("ExportCommand", "Written: %1")
                   .arg(QDir::toNativeSeparators(request.output))
            << '\n';
        for (const QString &failure : outcome.failures)
            err << QCoreApplication::translate("ExportCommand", "Failed: %1").arg(failure) << '\n';
        // The output was written, so "Written:" is printed even when some recipes failed; those
        // failures still make the exit code ExitSomeFailed.
        allDone = allDone && outcome.failures.isEmpty();
    } catch (const Error &error) {
        err << QCoreApplication::translate("ExportCommand", "Failed: %1: %2")
                   .arg(QDir::toNativeSeparators(request.output), error.text())
            << '\n';
        return ExitSomeFailed;
    }
    return allDone ? ExitSuccess : ExitSomeFailed;
}

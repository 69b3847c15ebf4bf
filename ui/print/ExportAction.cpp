/*
 * Runs one export from the export button to the closing message: it asks with the export dialog,
 * turns the chosen names into records, exports them under a wait cursor and reports the result. A
 * cancelled dialog ends it silently. An empty list, an empty target or no records end it with a
 * plain message. A thrown Error or recipes left out go through tellProblem.
 */
#include "ui/print/ExportAction.h"

#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "core/export/ExportedRecipe.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "ui/print/CookbookPdf.h"
#include "ui/print/ExportDialog.h"

#include <QApplication>
#include <QDir>

namespace {

// The wait cursor for as long as the export runs.
class BusyCursor {
public:
    // Restores the cursor in its destructor, so the wait cursor goes away even when the export
    // throws; copying is deleted so each object restores exactly once.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void runExportDialog(AppContext &context, const QList<QByteArray> &listed,
                     const std::optional<QByteArray> &selected, Language language, const RecipePageFont &font,
                     QWidget *parent)
{
    const MessagesIn messages(language);
    const QString nothing = messages.translate("ExportDialog", "There is no recipe to export.");
    const Platform &platform = context.platform;
    if (listed.isEmpty()) {
        platform.showMessage(nothing);
        return;
    }
    ExportDialog dialog(platform, language, selected.has_value(), parent);
    if (platform.execModal(dialog) != QDialog::Accepted)
        return;
    const QString target = dialog.target();
    if (target.isEmpty()) {
        platform.showMessage(messages.translate("ExportDialog", "Please give a target."));
        return;
    }
    // *selected is read only when onlySelected() is true, which needs the radio button enabled,
    // and the dialog enables it only when selected has a value.
    const QList<int> records =
        recordsToExport(context.store, dialog.onlySelected() ? QList<QByteArray>{*selected} : listed);
    if (records.isEmpty()) {
        platform.showMessage(nothing);
        return;
    }
    const CookbookStyle style{font, context.texts, cookbookWords(language)};
    QString message;
    bool failed = false;
    try {
        // Lives inside the try block, so the normal cursor is back before any message is shown.
        const BusyCursor busy;
        const ExportOutcome outcome =
            exportRecipes(dialog.format(), context.store, records, target, style, exportCookbookPdf);
        message = messages.translate("ExportDialog", "%1 recipes exported to %2.")
                      .arg(outcome.written.size())
                      .arg(QDir::toNativeSeparators(target));
        if (!outcome.failures.isEmpty())
            message += QLatin1String("\n\n") + messages.translate("ExportDialog", "Not exported:") +
                       QLatin1Char('\n') + outcome.failures.join(QLatin1Char('\n'));
        // Recipes left out still count as failed, so even a partly successful export is reported
        // through tellProblem.
        failed = !outcome.failures.isEmpty();
    } catch (const Error &error) {
        failed = true;
        message = messages.translate("ExportDialog", "The export to %1 failed:")
                      .arg(QDir::toNativeSeparators(target)) +
                  QLatin1Char('\n') + error.text();
    }
    if (failed)
        tellProblem(platform, message);
    else
        platform.showMessage(message);
}

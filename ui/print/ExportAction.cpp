#include "ui/print/ExportAction.h"

#include "core/common/Error.h"
#include "ui/common/Platform.h"
#include "core/export/ExportWords.h"
#include "core/export/ExportedRecipe.h"
#include "ui/print/CookbookPdf.h"
#include "ui/print/ExportDialog.h"
#include "ui/common/AppContext.h"

#include <QApplication>
#include <QDir>

namespace {

// The wait cursor for as long as the export runs.
class BusyCursor {
public:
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
    const ExportWords &words = exportWords(language);
    const Platform &platform = context.platform;
    if (listed.isEmpty()) {
        platform.showMessage(words.nothing);
        return;
    }
    ExportDialog dialog(platform, words, selected.has_value(), parent);
    if (platform.execModal(dialog) != QDialog::Accepted)
        return;
    const QString target = dialog.target();
    if (target.isEmpty()) {
        platform.showMessage(words.noTarget);
        return;
    }
    const QList<int> records =
        recordsToExport(context.store, dialog.onlySelected() ? QList<QByteArray>{*selected} : listed);
    if (records.isEmpty()) {
        platform.showMessage(words.nothing);
        return;
    }
    const CookbookStyle style{font, context.texts, words.cookbook};
    QString message;
    try {
        const BusyCursor busy;
        const ExportOutcome outcome = exportRecipes(dialog.format(), context.store, records, target, style, exportCookbookPdf);
        message = words.written.arg(outcome.written.size()).arg(QDir::toNativeSeparators(target));
        if (!outcome.failures.isEmpty())
            message += QLatin1String("\n\n") + words.leftOut + QLatin1Char('\n') +
                       outcome.failures.join(QLatin1Char('\n'));
    } catch (const Error &error) {
        message = words.failed.arg(QDir::toNativeSeparators(target)) + QLatin1Char('\n') + error.text();
    }
    platform.showMessage(message);
}

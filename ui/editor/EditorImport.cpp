/*
 * Turns a web address, file or folder into recipes for the editor. A source comes from the import
 * dialog, a drop or a paste, and importFrom reads it into a batch. A batch with one recipe goes to
 * the editor through recipeRead, once mayReplace allows it. A batch with several recipes goes
 * straight into the store through importAll, after one question and with a progress dialog.
 * Failures reach the caller as Error, which the drop and paste paths report themselves; the same
 * category matcher and language choice also serve the bundled starter recipes.
 */
#include "ui/editor/EditorImport.h"

#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "core/common/QuotedInput.h"
#include "core/import/CategoryMatcher.h"
#include "core/import/ImportSource.h"
#include "core/import/SourceFiles.h"
#include "core/import/StoreImport.h"
#include "core/online/ImportFetchers.h"
#include "core/online/WebFetcher.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "ui/editor/ImportDialog.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <utility>

namespace {

// A single http or https address and nothing else, as pasted or dropped text.
QString webAddressIn(const QString &text)
{
    // An address with a space inside, or only blanks, yields an empty string, which callers take
    // as nothing to import.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QRegularExpression(QStringLiteral("\\s"))) ||
        !isWebAddress(trimmed))
        return {};
    return trimmed;
}

// What a drop names for an import: the first address or file of its URL list, else its text when
// that is a single web address; empty when it names nothing to import.
QString importSourceIn(const QMimeData &data)
{
    // Only the first URL counts, and text is looked at only when the drop carries no URLs.
    if (data.hasUrls() && !data.urls().isEmpty()) {
        const QUrl url = data.urls().first();
        if (url.isLocalFile())
            return url.toLocalFile();
        // A non-local URL still has to pass the single-address check; anything else yields empty.
        return webAddressIn(url.toString());
    }
    return data.hasText() ? webAddressIn(data.text()) : QString();
}

} // namespace

// The editor is the QObject parent, so this object is deleted along with the editor widget.
EditorImport::EditorImport(AppContext &context, QWidget &editor, std::function<bool()> holdsUnsavedWork)
    : QObject(&editor), m_context(context), m_editor(editor), m_holdsUnsavedWork(std::move(holdsUnsavedWork))
{
}

void EditorImport::importByDialog()
{
    ImportDialog dialog(m_context.platform, m_language, &m_editor);
    // Cancelling the dialog, or accepting it with an empty source, imports nothing.
    if (m_context.platform.execModal(dialog) != QDialog::Accepted || dialog.source().isEmpty())
        return;
    importFrom(dialog.source());
}

QString EditorImport::interfaceLanguage() const
{
    // The name of the loaded language texts file without its extensions names the interface
    // language, e.g. a loaded Deutsch.lng gives Deutsch.
    return QFileInfo(m_context.texts.loadedPath()).completeBaseName();
}

void EditorImport::importFrom(const QString &source)
{
    const MessagesIn messages(m_language);
    const CategoryMatcher matcher = categoryMatcher();
    WebFetcher web;
    ImportBatch batch;
    try {
        // The fetcher is built on the local WebFetcher, which lives only for this call.
        batch = readImportSource(source, pageFetcher(web));
    } catch (const Error &error) {
        throw Error(messages.translate("ImportDialog", "%1 could not be imported:").arg(source) +
                    QLatin1Char('\n') + error.text());
    }
    // An empty batch is an error that lists the source and every problem met while reading it.
    if (batch.recipes.isEmpty())
        throw Error(
            (QStringList(messages.translate("ImportDialog", "No recipe was found in %1.").arg(source)) +
             summedUp(batch.problems))
                .join(QLatin1Char('\n')));
    const QString language = interfaceLanguage();
    // Category words are matched in the interface language when the matcher knows it, else in
    // English.
    const ImportContext context{matcher, matcher.hasLanguage(language) ? language : QStringLiteral("English"),
                                pictureFetcher(web)};
    // When the user keeps unsaved work in the editor, a single recipe is dropped without a word.
    if (batch.recipes.size() > 1)
        importAll(batch, source, context);
    else if (mayReplace(source))
        Q_EMIT recipeRead(prepareImport(m_context.store, batch.recipes.first(), context),
                          summedUp(batch.problems));
}

CategoryMatcher EditorImport::categoryMatcher() const
{
    try {
        return CategoryMatcher::fromFolder(m_context.platform.languageFolder);
    } catch (const Error &) {
        // An unreadable language file was told at start-up; the recipes then keep every category.
        return {};
    }
}

QList<QByteArray> EditorImport::importStarterRecipes()
{
    QFile file(QStringLiteral(":/saffin/starter/starter-recipes.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString());
    // The starter recipes carry no picture fetcher, so nothing is fetched from the web for them.
    const ImportBatch batch = readImportBytes(file.readAll(), file.fileName());
    const CategoryMatcher matcher = categoryMatcher();
    const QString language = interfaceLanguage();
    const ImportContext context{
        matcher, matcher.hasLanguage(language) ? language : QStringLiteral("English"), {}};
    const ImportOutcome outcome = importRecipes(m_context.store, batch.recipes, context);
    // The lists are refreshed only when something was actually stored.
    if (!outcome.added.isEmpty())
        Q_EMIT recipesAdded();
    if (const QStringList notAdded = outcome.failures + batch.problems; !notAdded.isEmpty())
        m_context.platform.showMessage(
            (QStringList(MessagesIn(m_language).translate("ImportDialog", "Not added:")) + notAdded)
                .join(QLatin1Char('\n')));
    return outcome.added;
}

void EditorImport::importAll(const ImportBatch &batch, const QString &source, const ImportContext &context)
{
    const MessagesIn messages(m_language);
    const int total = int(batch.recipes.size());
    QMessageBox question(
        QMessageBox::Question, messages.translate("ImportDialog", "Import a recipe"),
        messages.translate("ImportDialog", "%2 holds %1 recipes.\nAdd them all to your own recipes?")
            .arg(total)
            .arg(source),
        QMessageBox::Yes | QMessageBox::No, &m_editor);
    question.setObjectName(QStringLiteral("ImportQuestion"));
    // Any answer but Yes, including closing the box, leaves the store untouched.
    if (m_context.platform.execModal(question) != QMessageBox::Yes)
        return;

    QProgressDialog progress(messages.translate("ImportDialog", "Adding recipes…"),
                             messages.translate("ImportDialog", "Cancel"), 0, total, &m_editor);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(messages.translate("ImportDialog", "Import a recipe"));
    progress.setWindowModality(Qt::WindowModal); // the rest of the window waits for the batch
    // A zero duration shows the dialog at once rather than after Qt's default delay.
    progress.setMinimumDuration(0);
    progress.show();
    const ImportOutcome outcome =
        importRecipes(m_context.store, batch.recipes, context, [&progress](int done, int) {
            progress.setValue(done);
            QCoreApplication::processEvents(); // a press on Cancel lands between two recipes
            return !progress.wasCanceled();
        });
    // The progress dialog is closed before the summary appears.
    progress.reset();

    // For example, 5 recipes with 3 added before Cancel give "3 of 5 recipes from … added."
    // followed by the cancelled line.
    QStringList summary{messages.translate("ImportDialog", "%1 of %2 recipes from %3 added.")
                            .arg(outcome.added.size())
                            .arg(total)
                            .arg(source)};
    if (outcome.cancelled)
        summary.append(
            messages.translate("ImportDialog", "Cancelled: the remaining recipes were not added."));
    const QStringList notAdded = summedUp(outcome.failures + batch.problems);
    if (!notAdded.isEmpty())
        summary << messages.translate("ImportDialog", "Not added:") << notAdded;
    summary << summedUp(outcome.warnings);
    // Both steps run, even if refreshing the lists fails, so the user still sees the summary.
    runEveryStep({[this, &outcome] {
                      if (!outcome.added.isEmpty())
                          Q_EMIT recipesAdded();
                  },
                  [this, &summary] { m_context.platform.showMessage(summary.join(QLatin1Char('\n'))); }});
}

bool EditorImport::mayReplace(const QString &source)
{
    // With nothing to lose, no question is asked.
    if (!m_holdsUnsavedWork())
        return true;
    const MessagesIn messages(m_language);
    QMessageBox question(
        QMessageBox::Question, messages.translate("EditorTab", "Recipe not saved"),
        messages
            .translate(
                "EditorTab",
                "The editor holds a recipe that is not saved yet.\nReplace it with the recipe from %1?")
            .arg(source),
        QMessageBox::Yes | QMessageBox::No, &m_editor);
    question.setObjectName(QStringLiteral("ReplaceRecipeQuestion"));
    question.button(QMessageBox::Yes)->setText(messages.translate("EditorTab", "Replace"));
    question.button(QMessageBox::No)->setText(messages.translate("EditorTab", "Keep"));
    // No is the default, so pressing Enter keeps the editor's work.
    question.setDefaultButton(QMessageBox::No);
    return m_context.platform.execModal(question) == QMessageBox::Yes;
}

bool EditorImport::importDropped(QEvent &event)
{
    const QEvent::Type type = event.type();
    // Other events return false so their normal handling goes on.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto &drop = static_cast<QDropEvent &>(event);
    const QString source = drop.mimeData() ? importSourceIn(*drop.mimeData()) : QString();
    if (source.isEmpty())
        return false;
    // Accepting on enter and move as well as drop shows the user that the drag is taken.
    drop.acceptProposedAction();
    if (type == QEvent::Drop)
        // After the drop has ended: the import may ask questions in dialogs of its own.
        QMetaObject::invokeMethod(
            this,
            [this, source] {
                runReportingErrors(m_context.platform, [this, &source] { importFrom(source); });
            },
            Qt::QueuedConnection);
    return true;
}

bool EditorImport::importPasted(const QKeyEvent &event)
{
    if (!event.matches(QKeySequence::Paste))
        return false;
    // Clipboard text that is not a single web address returns false, so the field pastes it as
    // usual.
    const QString source = webAddressIn(QGuiApplication::clipboard()->text());
    if (source.isEmpty())
        return false;
    runReportingErrors(m_context.platform, [this, &source] { importFrom(source); });
    return true;
}

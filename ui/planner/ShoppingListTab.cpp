/*
 * Keeps the shopping list in a plain-text editor and writes the list's file after every change
 * made by the user. Programmatic changes set m_writeHeld for their duration so the textChanged
 * handler does not write half-done text; they write once themselves when needed. The toolbar
 * prints the list through an HTML page in the data folder and merges equal items. appendRecipe
 * adds a recipe's ingredients at the end, and applyListEdit runs an outside edit over the whole
 * lines, leaving a last line that is being typed alone. Errors in the handlers go through the
 * platform's error reporting.
 */
#include "ui/planner/ShoppingListTab.h"

#include "core/common/InterfaceLanguage.h"
#include "core/common/TextLines.h"
#include "core/kitchen/ShoppingListMerge.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ThemeIcons.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Appended directly to dataDir, so dataDir has to end with a path separator.
const QString kPrintFile = QStringLiteral("Print.html");

} // namespace

ShoppingListTab::ShoppingListTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_printButton(new QToolButton), m_mergeButton(new QToolButton),
      m_listEdit(new QPlainTextEdit(this)), m_file(context.dataDir)
{
    setObjectName(QStringLiteral("TntTabSheet4"));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("shoppingToolBar"));
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setMovable(false);
    m_printButton->setObjectName(QStringLiteral("TntToolButton11"));
    m_printButton->setIcon(themeIcon(ThemeIcon::Print));
    m_printButton->setToolTip(QStringLiteral("Print"));
    m_printButton->setAutoRaise(true);
    m_printButton->setFixedSize(41, 31);
    toolBar->addWidget(m_printButton);
    m_mergeButton->setObjectName(QStringLiteral("MergeButton"));
    m_mergeButton->setIcon(themeIcon(ThemeIcon::Merge));
    m_mergeButton->setAutoRaise(true);
    m_mergeButton->setFixedSize(41, 31);
    toolBar->addWidget(m_mergeButton);
    // Gives the merge button its tooltip in the default language until setKitchenLanguage is
    // called.
    setKitchenLanguage(m_language);

    m_listEdit->setObjectName(QStringLiteral("TntMemo3"));
    m_listEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_listEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_listEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_listEdit->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_listEdit, 1);

    const Platform &platform = m_context.platform;
    connect(m_listEdit, &QPlainTextEdit::textChanged, this, [this, &platform] {
        // Each user edit rewrites the whole list; loads and programmatic edits skip this while
        // m_writeHeld is set.
        if (!m_writeHeld)
            runReportingErrors(platform, [this] { saveList(); });
    });
    connect(m_printButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &ShoppingListTab::printList));
    connect(m_mergeButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &ShoppingListTab::mergeList));
}

void ShoppingListTab::loadList()
{
    const std::optional<QString> text = m_file.load();
    // With no file the editor keeps what it shows.
    if (!text)
        return;
    // Held so that loading does not write back the text just read.
    QScopedValueRollback hold(m_writeHeld, true);
    m_listEdit->setPlainText(*text);
}

void ShoppingListTab::saveList()
{
    m_file.save(m_listEdit->toPlainText());
}

void ShoppingListTab::applyListEdit(const std::function<QString(const QString &text)> &edit)
{
    const QString text = m_listEdit->toPlainText();
    // A last line without its line break that holds the cursor is being typed: the edit (a phone's
    // block, say) works on the whole lines before it, so nothing lands inside the typed line.
    qsizetype typedFrom = text.size();
    // Example: "Milk\nEgg" with the cursor in "Egg" gives lastLineStart 5, so the edit sees only
    // "Milk\n" and "Egg" is added back unchanged; with the cursor in "Milk" the whole text is
    // edited.
    if (!text.endsWith(QLatin1Char('\n'))) {
        const qsizetype lastLineStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
        if (m_listEdit->textCursor().position() >= lastLineStart)
            typedFrom = lastLineStart;
    }
    const QString whole = text.left(typedFrom);
    const QString next = edit(whole);
    // No change means no write and no undo step.
    if (next == whole)
        return;
    m_file.save(next + text.mid(typedFrom)); // first, so a list that cannot be written stays as shown
    // Common prefix and suffix narrow the replacement to the changed middle; the suffix is bounded
    // by size minus head so the two never overlap. "a\nb\n" to "a\nx\nb\n" gives head 2 and tail
    // 2, so "x\n" is inserted at position 2.
    qsizetype head = 0;
    while (head < whole.size() && head < next.size() && whole[head] == next[head])
        ++head;
    qsizetype tail = 0;
    while (tail < whole.size() - head && tail < next.size() - head &&
           whole[whole.size() - 1 - tail] == next[next.size() - 1 - tail])
        ++tail;
    // The user's cursor keeps its place in the text around the change.
    QScopedValueRollback hold(m_writeHeld, true);
    QTextCursor cursor(m_listEdit->document());
    // One edit block makes the change a single undo step.
    cursor.beginEditBlock();
    cursor.setPosition(int(head));
    cursor.setPosition(int(whole.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(next.mid(head, next.size() - head - tail));
    cursor.endEditBlock();
}

void ShoppingListTab::appendRecipe(QByteArrayView name)
{
    // A recipe without ingredients appends its block with empty ingredients.
    AppendToShoppingList(name, m_context.store.readIngredients(name).value_or(QByteArray()));
}

void ShoppingListTab::AppendToShoppingList(QByteArrayView name, QByteArrayView ingredients)
{
    const QString block = recipeBlockFor(m_listEdit->toPlainText(), name, ingredients);
    {
        // One write for the whole block, after it is in.
        QScopedValueRollback hold(m_writeHeld, true);
        QTextCursor cursor(m_listEdit->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(block);
    }
    // A single write after the block is in.
    saveList();
}

void ShoppingListTab::printList()
{
    QList<QByteArray> page = {QByteArrayLiteral(
        "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>")};
    // Each line of the list ends with a <br> in the page.
    for (const QString &line : splitTextLines(m_listEdit->toPlainText()))
        page.append(line.toUtf8() + "<br>");
    page.append(QByteArrayLiteral("</HTML>"));
    const QString path = m_context.dataDir + kPrintFile;
    // printRequested is only emitted after the page has been written.
    writeFileAtomically(path, joinLinesCrLf(page));
    emit printRequested(path);
}

void ShoppingListTab::mergeList()
{
    // The merge works on CRLF breaks; withListBreaks turns its result back before it goes into the
    // editor.
    const QString list = withCrLfBreaks(m_listEdit->toPlainText());
    const QString merged = mergeShoppingList(list, mergeWording(m_language), m_language);
    // Nothing to merge leaves the editor, the file and the undo history untouched.
    if (merged == list)
        return;
    // Replacing through a cursor in one edit block keeps the merge a single undo step; the change
    // handler writes "EList.dat" as after any edit.
    QTextCursor cursor(m_listEdit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(withListBreaks(merged));
    cursor.endEditBlock();
}

void ShoppingListTab::setKitchenLanguage(Language language)
{
    m_language = language;
    // Only the merge tooltip follows the kitchen language; the print tooltip keeps its fixed text.
    m_mergeButton->setToolTip(MessagesIn(language).translate("ShoppingListTab", "Merge equal items"));
}

bool ShoppingListTab::eventFilter(QObject *watched, QEvent *event)
{
    // TntMemo3KeyUp: Ctrl+A selects the whole list.
    if (watched == m_listEdit && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_A && key->modifiers().testFlag(Qt::ControlModifier))
            m_listEdit->selectAll();
    }
    // The base result is returned, so the key still reaches the editor.
    return QWidget::eventFilter(watched, event);
}

QList<QWidget *> ShoppingListTab::readingOrder() const
{
    // Print, merge, then the list itself.
    return {m_printButton, m_mergeButton, m_listEdit};
}

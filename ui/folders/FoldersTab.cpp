/*
 * Shows the folder tree that Folders loads, with its favourites folder, beside an HTML view of the
 * recipe last clicked. ReloadFolderTree turns the loaded FolderNode tree into FolderItem rows and
 * keeps open the folders that were open, matched by case-folded path. Drags may start only in the
 * tree itself. FolderTreeView takes the drop and calls back into the tab once the drag has ended,
 * and moveSelectedTo asks Folders to move the selected node.
 */
#include "ui/folders/FoldersTab.h"

#include "core/common/Error.h"
#include "core/common/LanguageTexts.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/HtmlView.h"
#include "ui/common/Platform.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/folders/QueryTextDialog.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QSet>
#include <QSplitter>
#include <QStyle>

namespace {

constexpr int kTreeWidth = 161;

// A node of the tree: its text as written (UTF-8) and its picture, kept beside the shown text.
class FolderItem : public QTreeWidgetItem {
public:
    // The raw bytes are kept beside the decoded text, so nodeTexts hands Folders back the bytes it
    // gave rather than a round trip through QString.
    FolderItem(const QByteArray &raw, int picture, const QIcon &icon)
        : QTreeWidgetItem(UserType), m_raw(raw), m_text(QString::fromUtf8(raw)), m_picture(picture),
          m_icon(icon)
    {
    }

    // Served from the members: most of the cost of a large tree is in the items' own data lists.
    QVariant data(int column, int role) const override
    {
        // The tree has one column; its text and icon come from the members, and any other role or
        // column comes from the base item's storage.
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_text;
        if (column == 0 && role == Qt::DecorationRole)
            return m_icon;
        return QTreeWidgetItem::data(column, role);
    }

    const QByteArray &raw() const { return m_raw; }
    int picture() const { return m_picture; }

private:
    QByteArray m_raw;
    QString m_text;
    int m_picture;
    QIcon m_icon;
};

// The static cast holds because ReloadFolderTree puts only FolderItems into the tree.
const FolderItem *folderItem(const QTreeWidgetItem *item)
{
    return static_cast<const FolderItem *>(item);
}

// The same picture whether the node is selected or not.
QIcon steadyIcon(const QIcon &source)
{
    // One 16×16 pixmap for the Normal, Selected and Active modes keeps the style from drawing a
    // tinted icon for a selected node.
    QIcon icon;
    const QPixmap pixmap = source.pixmap(16, 16);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    icon.addPixmap(pixmap, QIcon::Active);
    return icon;
}

QString foldedPath(const QByteArray &path)
{
    // Case folding lets the open-folder matching ignore case.
    return QString::fromUtf8(path).toCaseFolded();
}

QByteArray childPath(const QByteArray &parentPath, const QByteArray &text)
{
    // Top-level children have their escaped text alone as path; deeper ones add a backslash and
    // their escaped text to the parent's path.
    return parentPath.isEmpty() ? escapeComponent(text) : parentPath + '\\' + escapeComponent(text);
}

} // namespace

FolderTreeView::FolderTreeView(QWidget *parent) : QTreeWidget(parent) {}

QSize FolderTreeView::sizeHint() const
{
    return QSize(161, QTreeWidget::sizeHint().height());
}

void FolderTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // With no callback set, every drag is refused; the tab's callback admits only drags whose
    // source is this tree.
    if (acceptsDragFrom && acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDragFrom && acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderTreeView::dropEvent(QDropEvent *event)
{
    if (!acceptsDragFrom || !acceptsDragFrom(event->source())) {
        event->ignore();
        return;
    }
    // A copy, so the view does not remove the dragged rows itself; the tab rebuilds the tree.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QPoint at = event->position().toPoint();
    // After the drag has ended: rebuilding the tree inside it would pull the items from under it.
    QMetaObject::invokeMethod(
        this,
        [this, at] {
            if (dropped)
                dropped(at.x(), at.y());
        },
        Qt::QueuedConnection);
}

FoldersTab::FoldersTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_folders(context.dataDir, context.favourites),
      m_splitter(new QSplitter(Qt::Horizontal, this)), m_tree(new FolderTreeView(m_splitter)),
      m_viewPanel(new QFrame(m_splitter)),
      m_view(context.platform.createHtmlView(m_viewPanel, QStringLiteral("EmbeddedWB4"))),
      m_popup(new QMenu(this)), m_addFolderAction(new QAction(QStringLiteral("Ordner hinzufügen"), m_popup)),
      m_deleteAction(new QAction(QStringLiteral("Löschen"), m_popup))
{
    setObjectName(QStringLiteral("TntTabSheet10"));
    m_tree->setObjectName(QStringLiteral("TntTreeView1"));
    m_popup->setObjectName(QStringLiteral("TntPopupMenu6"));
    m_addFolderAction->setObjectName(QStringLiteral("Ordnerhinzufgen1"));
    m_deleteAction->setObjectName(QStringLiteral("Lschen1"));
    m_splitter->setObjectName(QStringLiteral("FolderSplitter"));
    m_viewPanel->setObjectName(QStringLiteral("FolderViewPanel"));

    // Index 0 is the folder picture and index 1 the entry picture, the way the icon lambda in
    // ReloadFolderTree picks them.
    m_folderIcons = {steadyIcon(style()->standardIcon(QStyle::SP_DirIcon)),
                     steadyIcon(style()->standardIcon(QStyle::SP_FileIcon))};

    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIndentation(19);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::CopyAction);
    m_tree->setDropIndicatorShown(false);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->acceptsDragFrom = [this](QObject *source) { return acceptsDragFrom(source); };
    m_tree->dropped = [this](int x, int y) {
        runReportingErrors(m_context.platform, [this, x, y] { moveSelectedTo(x, y); });
    };

    m_viewPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *panelLayout = new QHBoxLayout(m_viewPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_view->widget());

    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_viewPanel);
    // Only the view panel takes extra width when the window grows; the tree keeps its share, which
    // starts at kTreeWidth, and neither side can collapse.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, 1000});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    m_popup->addAction(m_addFolderAction);
    m_popup->addAction(m_deleteAction);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_tree->viewport()->mapToGlobal(at)); });
    const Platform &platform = m_context.platform;
    connect(m_addFolderAction, &QAction::triggered, this,
            reportingErrors(platform, this, &FoldersTab::addFolder));
    connect(m_deleteAction, &QAction::triggered, this,
            reportingErrors(platform, this, &FoldersTab::deleteSelectedNode));
    connect(m_tree, &QTreeWidget::itemClicked, this,
            reportingErrors(platform, this, &FoldersTab::showSelectedRecipe));
}

QByteArray FoldersTab::favouritesName() const
{
    return m_context.texts.text(120).toUtf8();
}

NodeTexts FoldersTab::nodeTexts(const QTreeWidgetItem *item)
{
    NodeTexts texts;
    // Stops before the root, so the root gives an empty list; texts run from the outermost
    // ancestor down to the item, e.g. root > A > B gives [A, B].
    for (; item && item->parent(); item = item->parent())
        texts.prepend(folderItem(item)->raw());
    return texts;
}

int FoldersTab::picture(const QTreeWidgetItem *item)
{
    return folderItem(item)->picture();
}

QTreeWidgetItem *FoldersTab::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    // The tree allows a single selection, so the first selected item is the only one; no selection
    // gives null.
    return selected.isEmpty() ? nullptr : selected.first();
}

void FoldersTab::ReloadFolderTree()
{
    // Folders count even while empty: the empty favourites folder stays open once it fills.
    QSet<QString> expanded;
    // Read first, because the stored item pointers are deleted when the tree is cleared below.
    for (const auto &[item, path] : m_folderItems)
        if (item->isExpanded())
            expanded.insert(path);
    m_folderItems.clear();

    FolderNode tree = m_folders.reload(favouritesName());

    // The items are built apart from the view and handed over in one piece, which is much faster.
    QList<QTreeWidgetItem *> toExpand;
    // Entries get the file icon, and any other picture value gets the folder icon.
    auto icon = [this](int picture) -> const QIcon & {
        return m_folderIcons[picture == FolderPictureEntry ? 1 : 0];
    };
    std::function<void(FolderNode &, QTreeWidgetItem *, const QByteArray &)> build =
        [&](FolderNode &node, QTreeWidgetItem *item, const QByteArray &path) {
            QList<QTreeWidgetItem *> children;
            children.reserve(qsizetype(node.children.size()));
            for (FolderNode &childNode : node.children) {
                auto *child = new FolderItem(childNode.text, childNode.picture, icon(childNode.picture));
                children.append(child);
                // Only folders and nodes with children are recorded and descended into; a leaf
                // entry has no remembered path.
                if (childNode.picture == FolderPictureFolder || !childNode.children.empty()) {
                    const QByteArray p = childPath(path, childNode.text);
                    QString folded = foldedPath(p);
                    if (expanded.contains(folded))
                        toExpand.append(child);
                    m_folderItems.emplace_back(child, std::move(folded));
                    build(childNode, child, p);
                }
            }
            item->addChildren(children);
        };
    auto *root = new FolderItem(tree.text, tree.picture, icon(tree.picture));
    build(tree, root, QByteArray());

    // Updates stay off while the old tree is cleared and the new one is put in, so the view
    // repaints once.
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_tree->addTopLevelItem(root);
    root->setExpanded(true);
    // Expanding works only after the root is in the view, because an item outside a tree cannot be
    // expanded.
    for (QTreeWidgetItem *item : toExpand)
        item->setExpanded(true);
    // No node is selected after a reload, so showSelectedRecipe and the menu actions do nothing
    // until the next click.
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
    m_tree->setUpdatesEnabled(true);
    m_tree->scrollToItem(root);
    // A problem the reload noted is thrown only after the tree is in place, so the tree still
    // shows what was loaded.
    if (const std::optional<QString> problem = m_folders.takeProblem())
        throw Error(*problem);
}

void FoldersTab::expandAll()
{
    m_tree->expandAll();
}

void FoldersTab::addFavourite(QByteArrayView name)
{
    if (m_folders.addFavourite(name))
        ReloadFolderTree();
}

void FoldersTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    runReportingErrors(m_context.platform, [this] { showSelectedRecipe(); });
}

void FoldersTab::showSelectedRecipe()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const NodeTexts texts = nodeTexts(node);
    // The node's own text names the recipe; the root has no texts and passes an empty name.
    m_context.display.ShowRecipe(texts.isEmpty() ? QByteArray() : texts.last(), RecipeDisplay::FolderView);
}

bool FoldersTab::AskText(const QString &caption, const QString &prompt, QString &value)
{
    return QueryText(m_context.platform.execModal, caption, prompt, QStringLiteral("Cancel"), value,
                     QStringLiteral("Ok"));
}

void FoldersTab::addFolder()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const NodeTexts texts = nodeTexts(node);
    // When the selected node may not hold a new folder, nothing is asked and the tree is not
    // rebuilt.
    if (!m_folders.mayHoldNewFolder(texts, favouritesName()))
        return;
    QString name;
    const QString caption = m_context.texts.text(123);
    // A cancelled question or an empty name adds nothing, but the tree is still rebuilt, which
    // clears the selection.
    if (AskText(caption, caption + QLatin1Char(':'), name) && !name.isEmpty())
        m_folders.addFolder(texts, name);
    ReloadFolderTree();
}

void FoldersTab::deleteSelectedNode()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    m_folders.deleteNode(nodeTexts(node), picture(node), favouritesName());
    ReloadFolderTree();
}

bool FoldersTab::acceptsDragFrom(QObject *source) const
{
    // Only drags started in this tab's own tree are accepted, so nothing from other widgets or
    // programs can be dropped.
    return source == m_tree;
}

void FoldersTab::moveSelectedTo(int x, int y)
{
    // The target is the item under the drop point and the dragged node is the selection; a drop on
    // empty space, or with nothing selected, does nothing.
    const QTreeWidgetItem *target = m_tree->itemAt(x, y);
    const QTreeWidgetItem *dragged = selectedNode();
    if (!target || !dragged)
        return;
    if (m_folders.moveEntry(nodeTexts(dragged), picture(dragged), nodeTexts(target), picture(target),
                            favouritesName()))
        ReloadFolderTree();
}

#pragma once

#include "core/folders/Folders.h"

#include <QIcon>
#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

struct AppContext;
class HtmlView;
class QAction;
class QFrame;
class QMenu;
class QSplitter;

// The folder tree control: drags start from the tree by themselves, drops are handled by the tab.
class FolderTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTreeView(QWidget *parent = nullptr);

    QSize sizeHint() const override; // 161 wide: the splitter's first share

    std::function<bool(QObject *source)> acceptsDragFrom;
    std::function<void(int x, int y)> dropped; // viewport coordinates

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The "Ordner" tab: the folder tree with the favourites folder, and the recipe last clicked there.
class FoldersTab : public QWidget {
    Q_OBJECT
public:
    explicit FoldersTab(AppContext &context, QWidget *parent = nullptr);

    void ReloadFolderTree(); // rebuild the tree from the two lists
    void expandAll();

    HtmlView *view() const { return m_view; }
    QWidget *tree() const { return m_tree; } // its width is remembered

    // A recipe tab's favourites request, with the list's selected name.
    void addFavourite(QByteArrayView name);

    void showSelectedRecipe();
    void addFolder();          // below the selected node, named by the user
    void deleteSelectedNode(); // a folder with everything in it, or one recipe entry
    bool acceptsDragFrom(QObject *source) const;
    void moveSelectedTo(int x, int y); // viewport coordinates of the tree

    bool AskText(const QString &caption, const QString &prompt, QString &value);

    // The texts of the item and its ancestors below the root; its picture.
    static NodeTexts nodeTexts(const QTreeWidgetItem *item);
    static int picture(const QTreeWidgetItem *item);
    static QByteArray NodePath(const QTreeWidgetItem *item) { return ::NodePath(nodeTexts(item)); }

protected:
    // The recipe may have changed, or its page been replaced, while the tab was hidden.
    void showEvent(QShowEvent *event) override;

private:
    QByteArray favouritesName() const; // text 120, UTF-8
    QTreeWidgetItem *selectedNode() const;

    AppContext &m_context;
    Folders m_folders;
    std::array<QIcon, 2> m_folderIcons;
    QSplitter *m_splitter;
    FolderTreeView *m_tree;
    QFrame *m_viewPanel;
    HtmlView *m_view;
    QMenu *m_popup;
    QAction *m_addFolderAction;
    QAction *m_deleteAction;
    std::vector<std::pair<QTreeWidgetItem *, QString>> m_folderItems; // with their paths, case folded
};

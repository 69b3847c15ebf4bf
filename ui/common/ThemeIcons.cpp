/*
 * Maps each ThemeIcon to a theme file name and collects the PNGs the resources hold for it into
 * one QIcon. themeIcon tries a fixed list of sizes and adds only the files that exist, so the icon
 * carries exactly the sizes bundled for that name.
 */
#include "ui/common/ThemeIcons.h"

#include <QFile>

namespace {

// Names from the freedesktop naming scheme; the build puts each file under ":/saffin/icons/<size>/".
const char *themeName(ThemeIcon icon)
{
    // Every enumerator has a case, so a new icon needs a case here as well as its file in at least
    // one size folder.
    switch (icon) {
    case ThemeIcon::Recipes:
        return "emblem-documents";
    case ThemeIcon::OwnRecipes:
        return "accessories-text-editor";
    case ThemeIcon::Folders:
        return "folder";
    case ThemeIcon::NewRecipe:
        return "document-new";
    case ThemeIcon::ShoppingList:
        return "edit-paste";
    case ThemeIcon::Calendar:
        return "x-office-calendar";
    case ThemeIcon::Upload:
        return "mail-send";
    case ThemeIcon::Download:
        return "emblem-downloads";
    case ThemeIcon::Community:
        return "system-users";
    case ThemeIcon::About:
        return "help-about";
    case ThemeIcon::Favourite:
        return "emblem-favorite";
    case ThemeIcon::AuthorSearch:
        return "user-info";
    case ThemeIcon::Search:
        return "edit-find";
    case ThemeIcon::Print:
        return "document-print";
    case ThemeIcon::Delete:
        return "edit-delete";
    case ThemeIcon::OpenPicture:
        return "insert-image";
    case ThemeIcon::Home:
        return "go-home";
    case ThemeIcon::Back:
        return "go-previous";
    case ThemeIcon::Refresh:
        return "view-refresh";
    case ThemeIcon::Add:
        return "list-add";
    case ThemeIcon::Trash:
        return "user-trash";
    case ThemeIcon::Import:
        return "document-open";
    case ThemeIcon::UndoDelete:
        return "edit-undo";
    case ThemeIcon::Export:
        return "document-save-as";
    case ThemeIcon::Reading:
        return "accessories-dictionary";
    case ThemeIcon::Merge:
        return "format-justify-fill";
    }
    return "";
}

} // namespace

QIcon themeIcon(ThemeIcon icon)
{
    QIcon result;
    // For Search and size 24 the path is ":/saffin/icons/24/edit-find.png"; a size with no file is
    // skipped, and a name with no files at all yields an empty icon.
    for (int size : {16, 24, 32, 48}) {
        const QString path =
            QStringLiteral(":/saffin/icons/%1/%2.png").arg(size).arg(QLatin1String(themeName(icon)));
        if (QFile::exists(path))
            result.addFile(path, QSize(size, size));
    }
    return result;
}

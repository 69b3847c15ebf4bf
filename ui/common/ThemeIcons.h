#pragma once

#include <QIcon>

// The pictures of tabs and tool buttons. They come from a freely licensed icon theme that the
// build takes in (common/CMakeLists.txt lists the files), so no picture is drawn or shipped here.
enum class ThemeIcon {
    Recipes,      // catalogue recipes: a stack of pages
    OwnRecipes,   // recipes the user wrote: a note pad with a pen
    Folders,      // folders and favourites
    NewRecipe,    // the editor: a new page
    ShoppingList, // a clipboard with a list
    Calendar,     // the dish calendar
    Upload,       // sending own recipes by mail
    Download,     // fetching recipes from the server
    Community,    // people
    About,        // information about the program
    Favourite,    // add to favourites
    AuthorSearch, // more recipes of the author
    Search,       // the search dialog
    Print,        // print preview and printing
    Delete,       // delete a recipe, remove a picture
    OpenPicture,  // choose a picture
    Home,         // the community's start page
    Back,         // one page back
    Refresh,      // list again, check again
    Add,          // add to the store
    Trash,        // deleted recipes
    Import,       // a recipe from a web page or another program's file
    UndoDelete,   // bring the last deleted recipe back
    Export,       // write recipes out as files
    Reading,      // the recipe set for reading: a book
    Merge,        // equal items of the shopping list summed into one line each
};
constexpr int kThemeIconCount = int(ThemeIcon::Merge) + 1; // Merge stays last

// The icon with every size the theme has for it: 24 and 48 pixels always, 16 and 32 where drawn.
QIcon themeIcon(ThemeIcon icon);

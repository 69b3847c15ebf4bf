/*
 * Builds the household pages' words for a language by running each English source text through
 * that language's messages. It keeps one built set per language for the program's lifetime, and
 * serveWords hands out a reference to it, so every request shares one set.
 */
#include "core/serve/ServeWords.h"

#include "core/common/InterfaceLanguage.h"

namespace {

// The braced list fills ServeWords by position, so its texts must stay in the order of the
// struct's fields: the nineteenth text, "Amount", lands in servings and the twentieth, "Scale", in
// scale. Adding or moving a word on one side only silently shifts every later text into the wrong
// field.
ServeWords wordsIn(Language language)
{
    // One translator serves every text, including the nutrition words built from it at the end, so
    // all come out in the same language.
    const MessagesIn messages(language);
    // The first text is translated to yield the page's language tag, and the day format text is
    // itself the date pattern, so their translations must stay a tag and a pattern. Placeholders
    // %1 and %2 are filled in later and must survive translation. The RecipeParts, ScaleBox and
    // MeasuresBox contexts reuse the window's own translations.
    return {
        //: the language tag of the household pages
        messages.translate("HouseholdPages", "en"),
        messages.translate("HouseholdPages", "Saffin cookbook"),
        messages.translate("HouseholdPages", "Recipes"),
        messages.translate("HouseholdPages", "Shopping list"),
        messages.translate("HouseholdPages", "Week plan"),
        messages.translate("HouseholdPages", "Search names, ingredients and steps"),
        messages.translate("HouseholdPages", "Search"),
        messages.translate("HouseholdPages", "No recipe found."),
        messages.translate("HouseholdPages", "1 recipe found"),
        messages.translate("HouseholdPages", "%1 recipes found"),
        messages.translate("HouseholdPages", "Categories"),
        messages.translate("HouseholdPages", "Favourites"),
        messages.translate("HouseholdPages", "No favourites yet."),
        messages.translate("HouseholdPages", "More recipes"),
        messages.translate("HouseholdPages", "by %1"),
        messages.translate("HouseholdPages", "Ingredients"),
        messages.translate("HouseholdPages", "Steps"),
        messages.translate("HouseholdPages", "Amount"),
        messages.translate("HouseholdPages", "Scale"),
        messages.translate("HouseholdPages", "Add to shopping list"),
        messages.translate("HouseholdPages", "The ingredients are on the shopping list now."),
        messages.translate("HouseholdPages", "Cook mode"),
        messages.translate("HouseholdPages", "Step %1 of %2"),
        messages.translate("HouseholdPages", "Previous"),
        messages.translate("HouseholdPages", "Next"),
        messages.translate("HouseholdPages", "Leave cook mode"),
        messages.translate("HouseholdPages", "The shopping list is empty."),
        messages.translate("HouseholdPages", "Remove ticked"),
        messages.translate("HouseholdPages", "A tick is saved on the computer at once."),
        messages.translate("HouseholdPages", "Nothing is planned for this week and next."),
        messages.translate("HouseholdPages", "This week"),
        messages.translate("HouseholdPages", "Next week"),
        //: the date format of the week plan's days
        messages.translate("HouseholdPages", "dddd, d MMMM"),
        messages.translate("HouseholdPages", "Not found"),
        messages.translate("HouseholdPages", "There is no such page or recipe."),
        messages.translate("HouseholdPages", "No access"),
        messages.translate("HouseholdPages",
                           "Open the address that Saffin shows on the computer (with the QR code)."),
        messages.translate("HouseholdPages", "Please wait"),
        messages.translate("HouseholdPages", "Too many wrong keys from this device. Try again in a minute."),
        messages.translate("HouseholdPages", "That did not work"),
        messages.translate("HouseholdPages", "Recently opened or added"),
        messages.translate("HouseholdPages",
                           "This browser cannot keep the screen on: it may dim while you cook."),
        messages.translate("HouseholdPages", "Phone and tablet"),
        messages.translate("HouseholdPages", "Saffin on phone and tablet"),
        messages.translate(
            "HouseholdPages",
            "Open this address in the browser of a device on the same network, or scan the code:"),
        messages.translate("HouseholdPages",
                           "Close this window or press \"Phone and tablet\" again to stop serving."),
        messages.translate("HouseholdPages", "New key"),
        messages.translate("HouseholdPages", "The cookbook cannot be served:"),
        // The words of a recipe's parts and of the servings, as the window says them.
        messages.translate("RecipeParts", "Notes"),
        messages.translate("RecipeParts", "Source"),
        messages.translate("ScaleBox", "1 serving"),
        messages.translate("ScaleBox", "%1 servings"),
        messages.translate("HouseholdPages", "Measures"),
        messages.translate("MeasuresBox", "As written"),
        messages.translate("MeasuresBox", "Metric"),
        messages.translate("MeasuresBox", "US measures"),
        nutritionWords(messages),
    };
}

} // namespace

const ServeWords &serveWords(Language language)
{
    // Both statics lie on the path of every call, so the first call builds German and English
    // alike; their initialization runs once even when server threads make their first calls at the
    // same time.
    static const ServeWords german = wordsIn(Language::German);
    static const ServeWords english = wordsIn(Language::English);
    // Every language other than German gets the English words.
    return language == Language::German ? german : english;
}

#pragma once

#include "core/pages/RecipePage.h"

#include <QSet>
#include <functional>
#include <optional>

class HtmlView;
struct ReadingColours;
class LanguageTexts;
class RecipeStore;

// ShowRecipe and the authors last shown on the two browsing tabs.
class RecipeDisplay {
public:
    enum Mode { CatalogueView = 0, OwnView = 1, FolderView = 2 };

    // The texts a page shows, which a view may change (scaled ingredients); the stored recipe stays.
    struct PageTexts {
        QByteArrayView name;
        QByteArrayView language; // the record's Language line
        QByteArray ingredients;
        QByteArray preparation;
    };
    using PageTextsHook = std::function<void(PageTexts &)>;

    RecipeDisplay(RecipeStore &store, const LanguageTexts &texts);

    void setViews(HtmlView *catalogue, HtmlView *own, HtmlView *folders);
    void setFontSource(std::function<RecipePageFont()> font);
    void setPageTextsHook(int mode, PageTextsHook hook); // an empty hook shows the texts as stored
    // The view of that mode shows the reading page, made beside "Rezept.htm" (which is still written
    // as ever) in the colours the source gives at the time.
    void setReadingView(int mode, bool on);
    void setReadingColours(std::function<ReadingColours()> colours);

    // The record's Dimension as a number; nullopt (nothing done) when no record has the name.
    std::optional<int> ShowRecipe(QByteArrayView name, int mode);

    // ShowRecipe as one step of a longer chain (a filter, the start-up): a recipe that cannot be
    // shown leaves its view blank and hands back its failure, only the first time for that recipe,
    // so the chain goes on and the user reads of it once.
    std::optional<QString> ShowRecipeOrBlank(QByteArrayView name, int mode);

    const QByteArray &shownAuthor() const { return m_shownAuthor; }
    const QByteArray &shownOwnAuthor() const { return m_shownOwnAuthor; }

private:
    RecipeStore &m_store;
    const LanguageTexts &m_texts;
    HtmlView *m_views[3] = {nullptr, nullptr, nullptr};
    PageTextsHook m_hooks[3];
    bool m_reading[3] = {false, false, false};
    std::function<ReadingColours()> m_readingColours;
    std::function<RecipePageFont()> m_font;
    QByteArray m_shownAuthor, m_shownOwnAuthor;
    QSet<QByteArray> m_toldUnreadable;
};

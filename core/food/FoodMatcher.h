#pragma once

#include "core/common/Language.h"
#include "core/food/FoodTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct IngredientLine;

// Which food an ingredient line names, by general rules: the head noun and its modifiers, plurals
// folded, preparation words passed over, English and German (compound words by their last part).
// A food needing a word the line lacks ("cooked rice", "brown sugar") never matches, so the plain,
// raw food comes first unless the line says otherwise.
class FoodMatcher {
public:
    explicit FoodMatcher(const FoodTable &table);
    // The matcher over the built-in table.
    static const FoodMatcher &shipped();

    // The food the line's item names, or nullptr; a can's the canned food, "juice of 1 lemon" the juice.
    const Food *match(const IngredientLine &line) const;
    // The food a name names in the given language, or nullptr.
    const Food *match(QStringView item, Language language) const;

private:
    struct Name {
        const Food *food;
        QStringList modifiers; // folded, every one needed in the line
        int states;            // how many of them say "cooked", "canned", "frozen"...
    };
    struct Word {
        QString key; // the modifier form in the language tried
        bool capitalised;
    };

    void add(const Food &food, const QString &name, Language language);
    const Food *matchPart(QStringView part, Language language) const;
    // The food an English name names ("canned tomato", "lemon juice"), else `otherwise`.
    const Food *namedOr(const QString &englishName, const Food *otherwise) const;
    // nounsOnly: a German name is looked for only in capitalised words.
    const Food *matchIn(const QList<QStringView> &words, Language language, bool nounsOnly) const;
    const Food *bestOfSingulars(const QString &key, const std::vector<Word> &words, size_t headAt,
                                Language language) const;
    const Food *bestAt(const QString &head, const std::vector<Word> &words, size_t headAt,
                       Language language) const;

    QHash<QString, std::vector<Name>> m_byHead[2]; // by language: the last word of each name, in lower case
};

#pragma once

#include "core/common/LanguageTexts.h"
#include "core/import/ImportedRecipe.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Finds a recipe's category from the words a source gives (categories, cuisines, keywords, tags,
// breadcrumbs), by comparing them, ignoring letter case, with the value labels of the six
// dimensions in every language file and with the words sites commonly use for them.
class CategoryMatcher {
public:
    struct Category {
        QByteArray dimension;  // "1" to "6"
        QByteArray categories; // one '1' or '0' per value of that dimension
    };

    // The language file's texts under its name ("German" for "German.txt").
    void addLanguage(const QString &name, const LanguageTexts &texts);

    // Every language file ("*.txt") in the folder; throws Error when one cannot be read.
    static CategoryMatcher fromFolder(const QString &languagesFolder);

    bool hasLanguage(const QString &name) const;

    // The name of the language file for a declared language ("de", "de-AT", "en_GB", or a name such
    // as "German"), ignoring letter case; empty when there is no such file.
    QString languageFor(const QString &declared) const;

    // The dimension with the most matching values (on a tie the lower one) and exactly those values
    // set; without any match, dimension "1" with every value set.
    Category classify(const QStringList &words) const;

    // The same for a whole recipe: when its words match no value, its name's telling words
    // ("Apfelkuchen": cake) and then the main ingredient its lines name; every value of dimension
    // "1" only when nothing points anywhere.
    Category classify(const ImportedRecipe &recipe) const;

private:
    // The best dimension for the matched values (indexes over all dimensions' values), if any.
    std::optional<Category> best(const QList<int> &values) const;
    QList<int> valuesOfLabels(const QStringList &englishLabels) const;

    QHash<QString, QStringList> m_labels; // language name -> value labels 52 to 118, case-folded
};

#include "core/kitchen/ItemKey.h"

#include <QList>

namespace {

bool endsWith(const QString &word, QStringView suffix, qsizetype minimumStem)
{
    return word.size() - suffix.size() >= minimumStem && word.endsWith(suffix);
}

// "tomatoes" -> "tomato", "berries" -> "berry", "eggs" -> "egg"; "glass" stays.
void foldEnglishPlural(QString &word)
{
    if (endsWith(word, u"ies", 2)) {
        word.chop(3);
        word += u'y';
        return;
    }
    for (QStringView suffix : {u"oes", u"ches", u"shes", u"sses", u"xes", u"zes"}) {
        if (endsWith(word, suffix, 1)) {
            word.chop(2);
            return;
        }
    }
    if (endsWith(word, u"s", 2) && !word.endsWith(u"ss"))
        word.chop(1);
}

// German plurals by their endings, umlauts folded so "Äpfel"/"Apfel" and "Nüsse"/"Nuss" meet;
// singular and plural lose the same ending ("Tomate"/"Tomaten" -> "tomat").
void foldGermanPlural(QString &word)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        switch (word[i].unicode()) {
        case u'ä':
            word[i] = u'a';
            break;
        case u'ö':
            word[i] = u'o';
            break;
        case u'ü':
            word[i] = u'u';
            break;
        default:
            break;
        }
    }
    for (QStringView suffix : {u"en", u"er", u"n", u"e", u"s"}) {
        if (endsWith(word, suffix, 2)) {
            word.chop(suffix.size());
            return;
        }
    }
}

} // namespace

QString itemKey(QStringView item, Language language)
{
    QString key;
    key.reserve(item.size());
    for (QStringView part : item.split(u' ', Qt::SkipEmptyParts)) {
        // Punctuation after a word ("Zwiebeln,") stays out of the folding.
        qsizetype letters = part.size();
        while (letters > 0 && !part[letters - 1].isLetter())
            --letters;
        QString word = part.left(letters).toString().toCaseFolded();
        if (language == Language::German)
            foldGermanPlural(word);
        else
            foldEnglishPlural(word);
        word += part.mid(letters);
        if (language == Language::English && key.isEmpty() && word == u"of")
            continue; // "2 cups of flour" is flour
        if (!key.isEmpty())
            key += u' ';
        key += word;
    }
    return key;
}

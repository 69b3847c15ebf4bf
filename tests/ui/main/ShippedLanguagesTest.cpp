// The shipped language files and the texts the program adds to them speak one language each; a user's
// own language file is shown as it is.
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/AboutTab.h"
#include "ui/common/LanguageBox.h"
#include "ui/main/MainWindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Words spelled the same in English and German, and so rightly in both languages' texts.
const QSet<QString> kSharedWords = {
    QStringLiteral("balkan"), QStringLiteral("community"),     QStringLiteral("curry"),
    QStringLiteral("dip"),    QStringLiteral("editor"),        QStringLiteral("in"),
    QStringLiteral("info"),   QStringLiteral("international"), QStringLiteral("name"),
    QStringLiteral("pizza"),  QStringLiteral("pudding"),       QStringLiteral("vegan"),
};

QStringList shippedTexts(const char *language)
{
    QFile file(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/") + QLatin1String(language) +
               QStringLiteral(".txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << language;
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << language;
    return splitTextLines(decodeWithByteOrderMark(bytes));
}

QSet<QString> wordsOf(const QStringList &texts)
{
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
    QSet<QString> words;
    for (const QString &text : texts)
        for (const QRegularExpressionMatch &match : word.globalMatch(text))
            words.insert(match.captured().toLower());
    return words;
}

// The words of one language found in the other's texts, less those both languages share.
QSet<QString> foreignWords(const QStringList &texts, const QStringList &otherLanguage)
{
    return wordsOf(texts).intersect(wordsOf(otherLanguage)).subtract(kSharedWords);
}

void chooseLanguage(TestProgram &t, const QString &language)
{
    auto *box = t.find<QComboBox>(QStringLiteral("TntComboBox7"));
    const int index = box->findText(language);
    ASSERT_GE(index, 0) << language.toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// What the About tab shows: its buttons and labels, and the language box's choice and list by the names
// it shows them.
QStringList aboutTabTexts(TestProgram &t)
{
    QStringList texts;
    auto *about = t.find<QWidget>(QStringLiteral("TntTabSheet9"));
    for (const QAbstractButton *button : about->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QLabel *label : about->findChildren<QLabel *>())
        texts << label->text();
    const auto *box = t.find<LanguageBox>(QStringLiteral("TntComboBox7"));
    texts << box->shownName(box->currentText());
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(box->itemDelegate());
    for (int i = 0; delegate && i < box->count(); ++i)
        texts << delegate->displayText(box->itemText(i), QLocale());
    return texts;
}

} // namespace

TEST(ShippedLanguages, EveryTextOfAShippedFileIsInItsLanguage)
{
    const QStringList english = shippedTexts("English"), german = shippedTexts("German");
    ASSERT_EQ(english.size(), 129);
    ASSERT_EQ(german.size(), 129);
    EXPECT_EQ(foreignWords(german, english), QSet<QString>());
    EXPECT_EQ(foreignWords(english, german), QSet<QString>());
    // The unused lines stay empty in both, so that every index keeps its place.
    for (int unused : {29, 45}) {
        EXPECT_TRUE(english[unused].isEmpty()) << unused;
        EXPECT_TRUE(german[unused].isEmpty()) << unused;
    }
}

// The language box lists the shipped files by the names the chosen language gives them, while its
// entries stay the files' names that "Lang.ini" keeps; "Info", "Donate", "Language:" and the
// catalogue's "Autor" column keep their captions in every language.
TEST(ShippedLanguages, TheLanguageBoxNamesTheLanguagesInTheChosenOne)
{
    const struct {
        const char *language, *shown, *listed;
    } cases[] = {
        {"German", "Deutsch", "Englisch Deutsch"},
        {"English", "English", "English German"},
    };
    TempDataDir dir;
    TestProgram t(dir.path());
    for (const auto &c : cases) {
        chooseLanguage(t, QLatin1String(c.language));
        const std::string language = c.language;
        EXPECT_EQ(t.find<QPushButton>(QStringLiteral("Button2"))->text(), QStringLiteral("Donate"))
            << language;
        EXPECT_EQ(t.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("Language:")) << language;
        const auto *box = t.find<LanguageBox>(QStringLiteral("TntComboBox7"));
        EXPECT_EQ(box->currentText(), QLatin1String(c.language)) << "the entries stay the files' names";
        EXPECT_EQ(box->shownName(box->currentText()), QString::fromUtf8(c.shown)) << language;
        EXPECT_TRUE(aboutTabTexts(t).join(QLatin1Char(' ')).contains(QString::fromUtf8(c.listed)))
            << language;
        EXPECT_EQ(t.find<QTreeWidget>(QStringLiteral("TntListView1"))->headerItem()->text(1),
                  QStringLiteral("Autor"))
            << language;
    }
}

TEST(ShippedLanguages, AUsersOwnLanguageFileIsShownAsItIs)
{
    TempDataDir dir;
    QStringList texts = shippedTexts("English");
    texts[19] = QStringLiteral("Auteur");
    texts[30] = QStringLiteral("Lettertype:");
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &text : texts)
        bytes += text.toUtf8() + "\r\n";
    dir.write("Languages/Nederlands.txt", bytes);
    TestProgram t(dir.path());
    chooseLanguage(t, QStringLiteral("Nederlands"));
    const auto *box = t.find<LanguageBox>(QStringLiteral("TntComboBox7"));
    EXPECT_EQ(box->shownName(box->currentText()), QStringLiteral("Nederlands"));
    EXPECT_EQ(t.find<QLabel>(QStringLiteral("TntLabel3"))->text(), QStringLiteral("Lettertype:"));
    EXPECT_EQ(t.find<QLabel>(QStringLiteral("TntLabel2"))->text(), QStringLiteral("Auteur"));
}

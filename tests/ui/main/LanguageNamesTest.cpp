// Every list of languages names them in the interface language, and the About tab's font box shows
// the font in use from the first start on.
#include "tests/support/BrowseFixture.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QFontInfo>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

// What the closed box shows and what its open list shows for each entry.
struct Shown {
    QString current;
    QStringList entries;
};

// The box paints the text its style option is given, and its list the delegate's text.
struct PaintedBox : QComboBox {
    using QComboBox::initStyleOption;
};

Shown shownBy(QComboBox &box)
{
    Shown shown;
    const auto *delegate = static_cast<const QStyledItemDelegate *>(box.itemDelegate());
    for (int row = 0; row < box.count(); ++row)
        shown.entries << delegate->displayText(box.model()->index(row, 0).data(), QLocale());
    QStyleOptionComboBox option;
    static_cast<PaintedBox &>(box).initStyleOption(&option);
    shown.current = option.currentText;
    return shown;
}

} // namespace

TEST(LanguageNames, EveryLanguageBoxNamesTheLanguagesInTheInterfaceLanguage)
{
    for (const auto &[language, english, german] :
         {std::tuple{QByteArray("English"), QStringLiteral("English"), QStringLiteral("German")},
          {QByteArray("German"), QStringLiteral("Englisch"), QStringLiteral("Deutsch")}}) {
        TempDataDir dir;
        dir.write("Lang.ini", language + "\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
        TestProgram t(dir.path());
        for (const char *name : {"TntComboBox7", "TntComboBox3", "TntComboBox6"}) {
            SCOPED_TRACE(std::string(language.constData()) + " " + name);
            auto *box = t.find<QComboBox>(QLatin1String(name));
            const Shown shown = shownBy(*box);
            EXPECT_EQ(shown.entries, (QStringList{english, german}));
            EXPECT_EQ(shown.current, language == "German" ? german : english);
            EXPECT_EQ(box->currentText(), QString::fromLatin1(language))
                << "the entries keep the files' names";
        }
    }
}

TEST(LanguageNames, TheFontBoxShowsTheFontInUseOnTheFirstStart)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    auto *fonts = t.find<QComboBox>(QStringLiteral("ComboBox1"));
    ASSERT_GT(fonts->count(), 0);
    EXPECT_EQ(fonts->currentText(), QFontInfo(t.main().font()).family());
}

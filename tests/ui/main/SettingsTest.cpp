/*
 * Tests how the program keeps its settings in "Lang.ini" and how it reacts to language files, each
 * against its own temporary data folder run through TestProgram. The helpers read the ini lines,
 * pick a combo-box entry the way a user would, find an installed font family, and take a snapshot
 * of a folder's files. Most tests start a program, change controls, and close it so that it writes
 * "Lang.ini". Some then start again on the same folder and check what came back. Messages shown to
 * the user are collected in t.messages, and the tests count them.
 */
#include "ui/main/Settings.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/AboutTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QSplitter>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> iniLines(const TempDataDir &dir)
{
    // The file must end with CRLF. After those two bytes are chopped and the rest is split on
    // '\n', every line but the last keeps its '\r'. For example, "German\r\nX\r\n" becomes
    // {"German\r", "X"}, which is why the tests compare against "German\r".
    QByteArray bytes = dir.read("Lang.ini");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    bytes.chop(2);
    return bytes.split('\n');
}

void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // Inside a void helper, ASSERT_GE returns only from this helper, not from the calling test.
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted here to reach handlers that listen for that signal.
    Q_EMIT box->activated(index);
}

QString installedFont()
{
    const QStringList families = QFontDatabase::families();
    // Gives an empty string when no family is installed, and the callers assert against that.
    return families.isEmpty() ? QString() : families.first();
}

// Everything under the folder with its bytes, to prove nothing was written.
QMap<QString, QByteArray> snapshot(const TempDataDir &dir)
{
    // QDir::Files lists only plain files at the top of the folder, so files in subfolders such as
    // Languages are not compared.
    QMap<QString, QByteArray> files;
    QDir root(dir.path());
    for (const QString &name : root.entryList(QDir::Files))
        files.insert(name, dir.read(name));
    return files;
}

} // namespace

TEST(Settings, LangIniRoundTripsLanguageFontSizeAndWindow)
{
    TempDataDir dir;
    const QString font = installedFont();
    ASSERT_FALSE(font.isEmpty());
    {
        TestProgram t(dir.path());
        choose(t.find<QComboBox>("TntComboBox7"), QStringLiteral("German"));
        choose(t.find<QComboBox>("ComboBox1"), font);
        choose(t.find<QComboBox>("ComboBox2"), QStringLiteral("4"));
        t.main().resize(780, 600);
        t.program().close();
        const QList<QByteArray> lines = iniLines(dir);
        // The seventh and last line has no '\r' left after iniLines, so only the first five lines
        // are compared with one.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[0], "German\r");
        EXPECT_EQ(lines[1], font.toLatin1() + "\r");
        EXPECT_EQ(lines[2], "600\r");
        EXPECT_EQ(lines[3], "780\r");
        EXPECT_EQ(lines[4], "4\r");
    }
    TestProgram t(dir.path());
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 0) << "a later start shows the first tab";
    // All three language boxes take the saved language on a later start, not just the one that was
    // changed.
    for (const char *name : {"TntComboBox7", "TntComboBox6", "TntComboBox3"})
        EXPECT_EQ(t.find<QComboBox>(QLatin1String(name))->currentText(), QStringLiteral("German")) << name;
    EXPECT_EQ(t.find<QComboBox>("ComboBox1")->currentText(), font);
    EXPECT_EQ(t.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(t.main().font().family(), font);
    EXPECT_EQ(t.main().height(), 600);
    EXPECT_EQ(t.main().width(), 780);
    EXPECT_EQ(t.main().pageControl()->tabText(0), QStringLiteral("Rezepte"));
    EXPECT_EQ(t.main().pageControl()->tabText(9), QStringLiteral("Über"));
    EXPECT_EQ(t.program().settings().CommunityLanguage(), QStringLiteral("German"));
}

TEST(Settings, BadNumberInLangIniKeepsDefaultsAndDoesNotRewrite)
{
    TempDataDir dir;
    const QString font = installedFont();
    // The third line, the height, is "abc". The lines before it, language and font name, still
    // reach their boxes, but the window keeps its default font, a width of 891 rather than 700,
    // and a size of "2" rather than "5".
    const QByteArray ini = "German\r\n" + font.toLatin1() + "\r\nabc\r\n700\r\n5\r\n240\r\n200\r\n";
    dir.write("Lang.ini", ini);
    TestProgram t(dir.path());
    EXPECT_EQ(t.find<QComboBox>("TntComboBox7")->currentText(), QStringLiteral("German"));
    EXPECT_EQ(t.find<QComboBox>("TntComboBox6")->currentText(), QStringLiteral("German"));
    EXPECT_EQ(t.find<QComboBox>("ComboBox1")->currentText(), font);
    EXPECT_EQ(t.main().pageControl()->tabText(0), QStringLiteral("Rezepte"));
    EXPECT_EQ(t.main().pageControl()->tabText(3), QStringLiteral("Neues Rezept"));
    EXPECT_EQ(t.main().font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(t.main().width(), 891);
    EXPECT_EQ(t.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("2"));
    // The file is read while the program is still running and must keep its exact bytes, and no
    // message may be shown.
    EXPECT_EQ(dir.read("Lang.ini"), ini);
    EXPECT_TRUE(t.messages.isEmpty());
}

TEST(Settings, LanguageNamesDecideDateStyleAndCommunityLanguage)
{
    TempDataDir dir;
    // A lower-case copy of German.txt and an English copy under another name show that the exact
    // language name, not the texts, picks the community language.
    dir.write("Languages/german.txt", dir.read("Languages/German.txt"));
    dir.write("Languages/Italiano.txt", dir.read("Languages/English.txt"));
    TestProgram t(dir.path());
    auto *language = t.find<QComboBox>("TntComboBox7");
    const struct {
        const char *chosen;
        const char *community;
    } cases[] = {{"German", "German"}, {"Italiano", "English"}, {"English", "English"}};
    for (const auto &c : cases) {
        // Only the index is set, without activated, and CommunityLanguage already follows it.
        language->setCurrentIndex(
            language->findText(QLatin1String(c.chosen), Qt::MatchFixedString | Qt::MatchCaseSensitive));
        EXPECT_EQ(t.program().settings().CommunityLanguage(), QLatin1String(c.community)) << c.chosen;
    }
    // "german" in lower case is a different language name.
    const int lower =
        language->findText(QStringLiteral("german"), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The lower-case name must be listed as an entry of its own for this case to run at all.
    ASSERT_GE(lower, 0);
    language->setCurrentIndex(lower);
    EXPECT_EQ(t.program().settings().CommunityLanguage(), QStringLiteral("English"));
}

TEST(Settings, ChoosingALanguageRelabelsAndFollowsInTheOtherBoxes)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    choose(t.find<QComboBox>("TntComboBox7"), QStringLiteral("German"));
    EXPECT_EQ(t.find<QComboBox>("TntComboBox6")->currentText(), QStringLiteral("German"));
    EXPECT_EQ(t.find<QComboBox>("TntComboBox3")->currentText(), QStringLiteral("German"));
    EXPECT_EQ(t.main().pageControl()->tabText(2), QStringLiteral("Ordner"));
    EXPECT_EQ(t.program().searchDialog().windowTitle(), QStringLiteral("Suche"));
    EXPECT_EQ(t.program().searchDialog().dimensionBox()->itemText(0), QStringLiteral("Alle Kategorien"));
    // The language line is already in "Lang.ini" before any close, so choosing a language saves at
    // once.
    EXPECT_EQ(iniLines(dir).value(0), "German\r");
}

TEST(Settings, ListLanguageFilesCutsTheLastExtensionAndSkipsFolders)
{
    TempDataDir dir(false);
    QDir().mkpath(dir.file("Languages/Sub"));
    dir.write("Languages/Readme.doc", "x");
    dir.write("Languages/Deutsch.alt.txt", "x");
    dir.write("Languages/NoDot", "x");
    // Only the last extension is cut: "Deutsch.alt.txt" gives "Deutsch.alt", any extension counts
    // ("Readme.doc" gives "Readme"), a name without a dot stays whole, and the folder "Sub" is
    // left out.
    QStringList names = ListLanguageFiles(dir.file("Languages"));
    // Sorted so the comparison does not depend on the order of the listing.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Deutsch.alt", "NoDot", "Readme"}));
    EXPECT_TRUE(ListLanguageFiles(dir.file("Missing")).isEmpty());
}

TEST(Settings, MissingOrShortLanguageFileFallsBackToEnglishWithOneMessage)
{
    TempDataDir dir(false);
    {
        TestProgram t(dir.path());
        ASSERT_TRUE(t.program().isRunning());
        // With no language file to read, the program still runs, shows its built-in English texts
        // and tells of English.txt exactly once.
        EXPECT_EQ(t.main().pageControl()->tabText(0), QStringLiteral("Recipes"));
        ASSERT_EQ(t.messages.size(), 1);
        EXPECT_TRUE(t.messages[0].contains(QStringLiteral("English.txt"))) << t.messages[0].toStdString();
    }
    TempDataDir shortFile;
    // The file holds only two texts. The second, "RezepteKurz", becomes the first tab's label, and
    // every text past the end falls back to English, as tab 9 shows.
    shortFile.write("Languages/Kurz.txt", "Sichern\r\nRezepteKurz\r\n");
    TestProgram t(shortFile.path());
    // Cleared so that only messages caused by the choice below are counted.
    t.messages.clear();
    choose(t.find<QComboBox>("TntComboBox7"), QStringLiteral("Kurz"));
    EXPECT_EQ(t.main().pageControl()->tabText(0), QStringLiteral("RezepteKurz"));
    EXPECT_EQ(t.main().pageControl()->tabText(9), QStringLiteral("About"));
    ASSERT_EQ(t.messages.size(), 1) << t.messages.join('\n').toStdString();
    EXPECT_TRUE(t.messages[0].contains(QStringLiteral("Kurz.txt")));
}

TEST(Settings, UnwritableLangIniIsReportedAndTheProgramGoesOn)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    // The folder is made only after start-up, so reading the settings at start is not affected and
    // only writes fail.
    QDir().mkpath(dir.file("Lang.ini")); // a folder in the way
    choose(t.find<QComboBox>("ComboBox2"), QStringLiteral("3"));
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages[0].contains(QStringLiteral("Lang.ini")));
    t.program().close();
    // The write at close fails again and is reported a second time instead of stopping the
    // program.
    EXPECT_EQ(t.messages.size(), 2);
}

TEST(Startup, SecondCopyOnTheSameFolderEndsWithoutWritingAnything)
{
    TempDataDir dir;
    TestProgram first(dir.path());
    ASSERT_TRUE(first.program().isRunning());
    const auto before = snapshot(dir);
    {
        TestProgram second(dir.path());
        EXPECT_FALSE(second.program().isRunning());
        ASSERT_EQ(second.messages.size(), 1);
        EXPECT_TRUE(second.messages[0].contains(QStringLiteral("already open")));
        // Closing the copy that never started must not write either, as the snapshot below shows.
        second.program().close();
    }
    EXPECT_EQ(snapshot(dir), before);
}

TEST(Startup, DamagedIndexIsReportedOnceWithTheCopyKept)
{
    TempDataDir dir;
    QByteArray record;
    for (const char *line : {"Soup", "Ann", "1", "100000", "English", "True", "", "0", "0", "0", "0", "-1",
                             "-1", "-1", "-1", "-1", "False", "False"})
        record += QByteArray(line) + "\r\n";
    // One whole 18-line record, followed by two lines of a cut-off second record.
    dir.write("RezList.dat", record + "Half\r\nRecord\r\n");
    TestProgram t(dir.path());
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages[0].contains(QStringLiteral("RezList.dat.damaged-")))
        << t.messages[0].toStdString();
    const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("RezList.dat.damaged-*")});
    ASSERT_EQ(copies.size(), 1);
    // The damaged copy keeps the file's bytes exactly as they were, including the half record.
    EXPECT_EQ(dir.read(copies[0]), record + "Half\r\nRecord\r\n");
}

TEST(Settings, PanelWidthsComeBackOnBothRecipeTabsAndTheFolderTree)
{
    TempDataDir dir;
    {
        TestProgram t(dir.path());
        auto *splitter = qobject_cast<QSplitter *>(t.find<QWidget>("Panel2")->parentWidget());
        ASSERT_NE(splitter, nullptr);
        t.main().pageControl()->setCurrentIndex(0);
        QList<int> sizes = splitter->sizes();
        const int total = sizes[0] + sizes[1];
        // The splitter's total is kept, so only the left pane changes, to 240.
        splitter->setSizes({240, total - 240});
        ASSERT_EQ(t.find<QWidget>("Panel2")->width(), 240);
        t.program().close();
        // The sixth line of the file holds the left panel's width.
        EXPECT_EQ(iniLines(dir).value(5), "240\r");
    }
    TestProgram t(dir.path());
    // Each of the first three pages is shown once, so that its widgets are laid out before their
    // widths are read.
    for (int page : {0, 1, 2})
        t.main().pageControl()->setCurrentIndex(page);
    EXPECT_EQ(t.find<QWidget>("Panel2")->width(), 240);
    EXPECT_EQ(t.find<QWidget>("Panel11")->width(), 240);
    // The folder tree was not changed in the first run and keeps its width of 161.
    EXPECT_EQ(t.find<QWidget>("TntTreeView1")->width(), 161);
}

/*
 * Checks what a start shows. In an empty folder the program creates an empty "Rezepte.dat", opens
 * on the first tab in English and writes "Lang.ini" only when it closes. A collection that has
 * recipes but no "Lang.ini" opens on tab 9. Once the program has started, the splash window is
 * hidden and only the main window is visible.
 */
#include "tests/support/BrowseFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/AboutTab.h"
#include "ui/main/MainWindow.h"

#include "ui/about/DonationWindow.h"
#include "ui/about/InfoWindow.h"
#include "ui/browse/SearchWindow.h"
#include "ui/main/SplashWindow.h"
#include "ui/print/PrintWindow.h"

#include <QComboBox>
#include <QFontInfo>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(Startup, FirstStartInEmptyFolderOpensOnTheRecipesWelcomeInEnglish)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    ASSERT_TRUE(t.program().isRunning());
    EXPECT_TRUE(dir.exists("Rezepte.dat"));
    // The recipe file exists but holds zero bytes.
    EXPECT_EQ(dir.read("Rezepte.dat").size(), 0);
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 0) << "an empty collection shows its welcome first";
    for (const char *name : {"TntComboBox7", "TntComboBox6", "TntComboBox3"}) {
        auto *box = t.find<QComboBox>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->currentText(), QStringLiteral("English")) << name;
    }
    EXPECT_EQ(t.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("2"));
    // QFontInfo gives the family the window really uses, while "Lang.ini" later records "MS Sans
    // Serif" as the font name.
    EXPECT_EQ(t.find<QComboBox>("ComboBox1")->currentText(), QFontInfo(t.main().font()).family())
        << "the font in use";
    // Nothing is written at start; the file first appears when the program closes, below.
    EXPECT_FALSE(dir.exists("Lang.ini"));

    t.program().close();
    const QList<QByteArray> lines = dir.read("Lang.ini").split('\n');
    // At least seven lines, because the split on '\n' also leaves an empty piece after the final
    // CRLF.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], "English\r");
    EXPECT_EQ(lines[1], "MS Sans Serif\r");
    EXPECT_EQ(lines[4], "2\r");
    EXPECT_TRUE(dir.read("Lang.ini").endsWith("\r\n"));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

// A collection without "Lang.ini" (copied from another computer) opens on the About tab, to choose
// the language.
TEST(Startup, ACollectionWithoutSettingsOpensOnAbout)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Brot"}});
    TestProgram t(dir.path());
    // Tab 9 is the About tab, where the language is chosen.
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 9);
}

TEST(Startup, SplashIsGoneAndTheMainWindowShownOnceStarted)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    EXPECT_FALSE(t.program().splashWindow().isVisible());
    // The splash has been given a size even though it is no longer shown.
    EXPECT_FALSE(t.program().splashWindow().size().isEmpty());
    EXPECT_TRUE(t.main().isVisible());
    EXPECT_EQ(t.main().windowTitle(), QStringLiteral("Saffin"));
    for (QWidget *window :
         std::initializer_list<QWidget *>{&t.program().searchDialog(), &t.program().printWindow(),
                                          &t.program().infoWindow(), &t.program().donationWindow()})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

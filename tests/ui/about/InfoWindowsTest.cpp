/*
 * Tests the about windows of a running test program: the info window's scrolling credits panel,
 * the maker's link, the donation window's buttons, and how the credits panel takes its colours
 * from the application palette. Each fixture test builds a TestProgram on a fresh temporary data
 * folder and compares t.openedUrls with the pages a click should open. The scroll state
 * (PixelOffset, TopIndex) is read directly, and TimerTick is called by hand, so the checks do not
 * depend on how fast the timer fires.
 */
#include "tests/support/ColourSchemes.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/AboutTab.h"
#include "ui/about/Addresses.h"
#include "ui/about/DonationWindow.h"
#include "ui/about/InfoWindow.h"
#include "ui/about/TextPanel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class InfoWindows : public ::testing::Test {
protected:
    // t is built from dir.path(), so dir must be declared before t: members are constructed in
    // declaration order, and swapping them would hand t the path of a folder not yet made.
    InfoWindows() : t(dir.path()) {}

    // Searches every descendant of window for an object of type T with that name; the result is
    // null when none matches, so tests assert before using it.
    template <typename T> T *in(QWidget &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    TempDataDir dir;
    TestProgram t;
};

TEST_F(InfoWindows, InfoWindowScrollsTheCreditsEvenWhileHidden)
{
    InfoWindow &info = t.program().infoWindow();
    EXPECT_FALSE(info.isVisible());
    auto *panel = in<TextPanel>(info, "TextPanel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(19, 176, 262, 193));
    // The list holds 35 items, and its last two, items 33 and 34, are empty lines.
    EXPECT_EQ(panel->items().size(), 35);
    EXPECT_EQ(panel->items().first(), "Saffin");
    EXPECT_TRUE(panel->items().contains("Verwendete Komponenten:"));
    EXPECT_TRUE(panel->items().contains("https://libzip.org/"));
    EXPECT_EQ(panel->items().mid(33), (QList<QByteArray>{"", ""}));
    // The info window sets 40 ms, where a bare panel starts with 30 ms.
    EXPECT_EQ(panel->interval(), 40u);
    EXPECT_EQ(panel->stepSize(), 1);
    EXPECT_EQ(panel->textAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(panel->textFont().pixelSize(), 11);
    auto *timer = in<QTimer>(info, "TimerTextPanel1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 40);

    auto *showInfo = t.find<QPushButton>(QStringLiteral("Button1"));
    showInfo->click();
    EXPECT_TRUE(info.isVisible());
    // grab() forces a paint, and LineHeight stays 0 until a panel has been painted once.
    panel->grab();
    EXPECT_GT(panel->LineHeight, 0);
    for (int tick = 0; tick < 3; ++tick)
        panel->TimerTick();
    // Return closes the info window, which here only hides it: the panel and its timer live on.
    QTest::keyClick(&info, Qt::Key_Return);
    EXPECT_FALSE(info.isVisible());
    const int offset = panel->PixelOffset, top = panel->TopIndex;
    panel->TimerTick();
    // A tick either lowers PixelOffset or, on a line boundary, moves TopIndex and sets the offset
    // back, so both are compared.
    EXPECT_TRUE(panel->PixelOffset != offset || panel->TopIndex != top);
    const int hiddenOffset = panel->PixelOffset, hiddenTop = panel->TopIndex;
    // Showing the window again keeps the position reached while hidden; nothing resets the scroll.
    showInfo->click();
    EXPECT_EQ(panel->PixelOffset, hiddenOffset);
    EXPECT_EQ(panel->TopIndex, hiddenTop);
}

TEST_F(InfoWindows, MakersAddressOpensFromTheInfoWindow)
{
    InfoWindow &info = t.program().infoWindow();
    info.show();
    auto *label = in<QLabel>(info, "Label2");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), makerHomePage().toString());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(t.openedUrls, QList<QUrl>{makerHomePage()});
    // Makes sure the two equalities above do not pass only because the address is empty.
    EXPECT_FALSE(makerHomePage().isEmpty());
}

TEST_F(InfoWindows, DonationButtonsOpenTheirPagesAndCloseHides)
{
    DonationWindow &donation = t.program().donationWindow();
    // Button2 of the main program opens the donation window.
    t.find<QPushButton>(QStringLiteral("Button2"))->click();
    EXPECT_TRUE(donation.isVisible());
    EXPECT_EQ(donation.size(), QSize(390, 204));
    const QString text = in<QPlainTextEdit>(donation, "Memo1")->toPlainText();
    EXPECT_EQ(text,
              QStringLiteral("Saffin is freeware, if you like the program or think it is useful to you, \n"
                             "please support me and the further development of Saffin. "));
    EXPECT_TRUE(in<QPlainTextEdit>(donation, "Memo1")->isReadOnly());
    in<QPushButton>(donation, "Button1")->click();
    in<QPushButton>(donation, "Button2")->click();
    // The list compares in click order: Button1 opens the PayPal page, Button2 the wish list.
    EXPECT_EQ(t.openedUrls, (QList<QUrl>{paypalDonationPage(), amazonWishList()}));
    // Button3 hides the window.
    in<QPushButton>(donation, "Button3")->click();
    EXPECT_FALSE(donation.isVisible());
}

// The credits read on a light scheme and on a dark one, where they take the palette's base and text;
// a scheme changed while the program runs is followed.
TEST(InfoWindowScheme, TheCreditsReadOnALightAndADarkScheme)
{
    // Each scheme gets its own program, so the panel is built while that palette is in force.
    for (const bool dark : {false, true}) {
        const ApplicationPalette scheme(dark ? darkPalette() : QApplication::palette());
        TempDataDir dir;
        TestProgram t(dir.path());
        TextPanel &panel = *t.program().infoWindow().textPanel();
        panel.Paint();
        const QImage &picture = panel.shownPicture();
        const QColor background = picture.pixelColor(1, 1); // left of every line
        // On the light scheme the background is plain white, not the palette's base colour.
        EXPECT_EQ(background, dark ? darkPalette().color(QPalette::Base) : QColor(Qt::white));
        // Inside the single border, which the picture leaves black.
        EXPECT_GE(inkContrast(picture, picture.rect().adjusted(0, 0, -2, -2), background), 4.5)
            << (dark ? "dark" : "light");
    }
    // One program for both halves below: the scheme changes while its panel already exists.
    TempDataDir dir;
    TestProgram t(dir.path());
    TextPanel &panel = *t.program().infoWindow().textPanel();
    {
        const ApplicationPalette scheme(darkPalette());
        EXPECT_EQ(panel.Color, darkPalette().color(QPalette::Base));
        EXPECT_EQ(panel.TextColor, darkPalette().color(QPalette::Text));
    }
    // After the scope ends the test expects white and black again, so the panel also follows the
    // palette's return.
    EXPECT_EQ(panel.Color, QColor(Qt::white));
    EXPECT_EQ(panel.TextColor, QColor(Qt::black));
}

} // namespace

// Ctrl+Page Down and Up change the tab from every control, and a tool button with the keyboard focus
// shows it as plainly as other controls do, on a light and on a dark palette.
#include "tests/support/BrowseFixture.h"
#include "tests/support/ColourSchemes.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

void writeKitchen(const TempDataDir &dir)
{
    writeStore(dir, {{.name = "Linsen", .dimension = "2", .own = true}});
    dir.write("Lang.ini", "English\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
}

// How many pixels of the picture are near the colour.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++count;
        }
    return count;
}

} // namespace

TEST(TabKeys, CtrlPageDownAndUpChangeTheTabFromEveryControl)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    QTabWidget &pages = *t.main().pageControl();
    t.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.main()));
    for (int page = 0; page < pages.count(); ++page) {
        showPage(t, page);
        for (QWidget *control : pages.widget(page)->findChildren<QWidget *>()) {
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            SCOPED_TRACE(pages.widget(page)->objectName().toStdString() + " " +
                         control->objectName().toStdString() + " " + control->metaObject()->className());
            control->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != control)
                continue; // a part of a control that hands its focus on
            QTest::keyClick(control, Qt::Key_PageDown, Qt::ControlModifier);
            EXPECT_EQ(pages.currentIndex(), (page + 1) % pages.count());
            showPage(t, page);
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_PageUp, Qt::ControlModifier);
            EXPECT_EQ(pages.currentIndex(), (page + pages.count() - 1) % pages.count());
            showPage(t, page);
        }
    }
}

TEST(TabKeys, AToolButtonWithTheKeyboardFocusShowsAFrameInTheHighlightColour)
{
    TempDataDir dir;
    writeKitchen(dir);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::optional<ApplicationPalette> scheme;
        if (dark)
            scheme.emplace(darkPalette());
        TestProgram t(dir.path());
        showPage(t, kCatalogue.pageIndex);
        t.main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.main()));
        auto *button = t.find<QToolButton>("ML2");
        const QColor highlight = button->palette().color(QPalette::Highlight);
        t.find<QWidget>(kCatalogue.list)->setFocus(Qt::TabFocusReason);
        const int before = pixelsNear(button->grab().toImage(), highlight);
        button->setFocus(Qt::ShortcutFocusReason); // as the keyboard moves it
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = button->grab().toImage();
        focused.save(QStringLiteral("tool-button-focus-%1.png").arg(dark ? "dark" : "light"));
        // A ring at least a pixel wide all round the button.
        EXPECT_GE(pixelsNear(focused, highlight) - before, 2 * (button->width() + button->height()));
    }
}

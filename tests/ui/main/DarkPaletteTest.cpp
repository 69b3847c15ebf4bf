// A dark desktop: every control of the main window takes the palette; none keeps a light face of its own.
#include "tests/support/BrowseFixture.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Only eight roles are set; every other role keeps the default palette's colour. The test compares
// Window, Base and Text.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    return dark;
}

// The palette for the test's length, the desktop's again afterwards.
struct DarkDesktop {
    DarkDesktop() { QApplication::setPalette(darkPalette()); }
    ~DarkDesktop() { QApplication::setPalette(light); }
    // The member is initialised before the constructor body runs, so it captures the palette in
    // force before the dark one replaces it.
    QPalette light = QApplication::palette();
};

// The month calendar paints itself from colours of its own making.
bool insideCalendar(const QWidget *widget)
{
    // Walks up the parent chain, so both the calendar and every widget inside it are skipped.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("RumaCalendar1"))
            return true;
    return false;
}

} // namespace

TEST(DarkPalette, EveryTabTakesTheDarkPaletteAndTheReadingViewItsColours)
{
    DarkDesktop dark;
    TempDataDir dir;
    writeStore(dir, {{.name = "Linsen", .dimension = "2", .own = true}});
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    const QPalette expected = darkPalette();
    QTabWidget &pages = *t.main().pageControl();
    for (int page = 0; page < pages.count(); ++page) {
        showPage(t, page);
        SCOPED_TRACE(pages.widget(page)->objectName().toStdString());
        for (const QWidget *widget : pages.widget(page)->findChildren<QWidget *>()) {
            // Hidden widgets are skipped. Each page is shown first, so its own children count as
            // visible.
            if (!widget->isVisible() || insideCalendar(widget))
                continue;
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Text})
                EXPECT_EQ(widget->palette().color(role), expected.color(role))
                    << widget->objectName().toStdString() << " " << widget->metaObject()->className();
        }
    }
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);
    t.find<QWidget>("TntTabSheet8")->findChild<QToolButton *>("ReadingViewButton")->click();
    // Lesen.htm must carry the palette's Base and Text colours as its page background and text
    // colour.
    EXPECT_TRUE(dir.read("Lesen.htm").contains("html{background:#1e1e1e;color:#e8e8e8}"));
    EXPECT_TRUE(dir.read("Lesen.htm").contains("color:#f0b35a")) << "the accent that reads on dark";
}

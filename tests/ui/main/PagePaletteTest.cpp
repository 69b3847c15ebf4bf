// The recipe pages on a dark desktop: both recipe tabs, the Folders page and the Upload list take the
// palette's colours on screen, while "Rezept.htm" keeps its bytes. Screenshots of each are left in
// the build folder ("palette-screenshots") to look at.
#include "tests/support/BrowseFixture.h"
#include "tests/support/ColourSchemes.h"
#include "tests/support/WebPageProbe.h"
#include "ui/common/WebHtmlView.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace WebPageProbe;

namespace {

QString rgb(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The program with the real WebEngine views, as the real platform makes them.
Platform withRealViews(const TempDataDir &dir)
{
    Platform platform = TestProgram::platformFor(dir.path());
    platform.createHtmlView = [](QWidget *parent, const QString &name) -> HtmlView * {
        return new WebHtmlView(parent, name,
                               name == QLatin1String("EmbeddedWB2") ? WebHtmlView::Content::WebPages
                                                                    : WebHtmlView::Content::LocalPages,
                               [](QDialog &) { return 0; });
    };
    return platform;
}

QString colourOf(QWebEngineView *view, const char *selector, const char *property)
{
    const std::optional<QVariant> value =
        evaluate(view, QStringLiteral("getComputedStyle(document.querySelector('%1')).%2")
                           .arg(QLatin1String(selector), QLatin1String(property)));
    return value ? value->toString() : QStringLiteral("(no answer)");
}

void keepScreenshot(QWidget &window, const QString &name)
{
    QDir().mkpath(QStringLiteral("palette-screenshots"));
    window.grab().save(QStringLiteral("palette-screenshots/") + name + QStringLiteral(".png"));
}

struct ShownPage {
    int page;
    const char *view;
    const char *screenshot;
};

} // namespace

TEST(PagePalette, RecipePagesFollowThePaletteOnScreenAndRezeptHtmKeepsItsBytes)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Linsensuppe", .dimension = "2", .own = true, .ingredients = "200 g Linsen"}});
    dir.write("Lang.ini", "German\r\nMS Sans Serif\r\n600\r\n900\r\n2\r\n185\r\n161\r\n");
    TestProgram t(withRealViews(dir));
    const QUrl page = QUrl::fromLocalFile(dir.file(QStringLiteral("Rezept.htm")));

    // The recipe on both tabs and in the Favourites folder, in the light palette first.
    const ShownPage shown[] = {{kCatalogue.pageIndex, "EmbeddedWB1", "recipes"},
                               {kOwn.pageIndex, "EmbeddedWB3", "own-recipes"},
                               {2, "EmbeddedWB4", "folders"}};
    const QColor lightBase = QApplication::palette().color(QPalette::Base);
    for (const ShownPage &on : shown) {
        SCOPED_TRACE(on.view);
        auto *web = t.find<QWebEngineView>(QLatin1String(on.view));
        PageLoad load(web);
        showPage(t, on.page);
        if (on.page == 2) {
            showPage(t, kOwn.pageIndex);
            t.find<QAction>("Favoriten2")->trigger();
            showPage(t, 2);
            auto *tree = t.find<QTreeWidget>("TntTreeView1");
            const auto entries = tree->findItems(QStringLiteral("Linsensuppe"), Qt::MatchRecursive);
            ASSERT_EQ(entries.size(), 1);
            tree->setCurrentItem(entries.first());
            Q_EMIT tree->itemClicked(entries.first(), 0);
        } else {
            choose(t.find<QComboBox>(on.page == 0 ? kCatalogue.box : kOwn.box), 1);
        }
        ASSERT_TRUE(load.waitFor(page));
        EXPECT_EQ(colourOf(web, "body", "backgroundColor"), rgb(lightBase));
    }
    const QByteArray lightBytes = dir.read("Rezept.htm");

    const QPalette dark = darkPalette();
    const ApplicationPalette darkDesktop(dark);
    for (const ShownPage &on : shown) {
        SCOPED_TRACE(on.view);
        auto *web = t.find<QWebEngineView>(QLatin1String(on.view));
        PageLoad load(web);
        showPage(t, on.page);
        ASSERT_TRUE(load.waitFor(page)); // a tab coming in front shows its recipe anew
        // The page on show follows a palette that changes while it is shown, as does the next one.
        EXPECT_EQ(colourOf(web, "body", "backgroundColor"), rgb(dark.color(QPalette::Base)));
        EXPECT_EQ(colourOf(web, "font[color]", "color"), rgb(dark.color(QPalette::Text)))
            << "the name, written black, reads on the dark base";
        EXPECT_EQ(colourOf(web, "body", "color"), rgb(dark.color(QPalette::Text)));
        QTest::qWait(300);
        keepScreenshot(t.main(), QStringLiteral("dark-") + QLatin1String(on.screenshot));
    }
    EXPECT_EQ(dir.read("Rezept.htm"), lightBytes) << "the page's bytes stay as they are";
    EXPECT_TRUE(lightBytes.contains("bgcolor=\"#FFFFFF\""));

    // The upload list is a list of the palette, as every list is.
    showPage(t, 6);
    auto *uploads = t.find<QListWidget>("TntCheckListBox2");
    uploads->addItem(QStringLiteral("Linsensuppe"));
    uploads->item(0)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    const QImage picture = uploads->viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() - 5, picture.height() - 5), dark.color(QPalette::Base));
    keepScreenshot(t.main(), QStringLiteral("dark-upload"));
}

/*
 * Tests the print window in two setups. TestProgram builds the whole program with a recording HTML
 * view, which lists navigations and counts previews. RealPrintWindow builds a lone PrintWindow
 * over a real WebEngine view and lets each test answer the modal print preview through
 * Platform::execModal. The first test checks the layout, that successive pages load into one
 * window and that a preview hides it. The second prints through the preview into a PDF and checks
 * by pixel colour that the newest page was waited for, and that a failed print keeps the window
 * open.
 */
#include "ui/print/PrintWindow.h"
#include "core/common/LanguageTexts.h"
#include "core/store/Favourites.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WebPageProbe.h"
#include "ui/common/AppContext.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/common/WebHtmlView.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace WebPageProbe;

TEST(PrintWindow, ShowsEachPageInTheSameWindowAndClosesAfterThePreview)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    PrintWindow &window = t.program().printWindow();
    // The cast only succeeds when TestProgram's platform makes recording views; the ASSERT stops
    // the test before a null view is used.
    auto *view = dynamic_cast<RecordingHtmlView *>(window.view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->widget()->objectName(), QStringLiteral("EmbeddedWB1"));
    EXPECT_EQ(view->widget()->window(), &window);
    // The print window has no parent, so it stands as a top-level window of its own.
    EXPECT_EQ(window.parent(), nullptr);
    EXPECT_EQ(window.windowTitle(), LanguageTexts().text(25));
    EXPECT_EQ(window.size(), QSize(647, 421));
    auto *button = window.findChild<QToolButton *>(QStringLiteral("TntToolButton11"));
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("TntToolBar3"));
    ASSERT_TRUE(button && toolBar);
    EXPECT_EQ(button->size(), QSize(41, 31));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolTip(), LanguageTexts().text(7));
    // Building the window alone does not show it.
    EXPECT_FALSE(window.isVisible());

    // Both pages go to the same view, in order, as the navigations list below records, instead of
    // opening a second window.
    window.showPage(dir.file("Print.html"));
    window.showPage(dir.file("Print2.html"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.font().pixelSize(), 10);
    // Centred up to the window frame, which is known only once the window is shown.
    EXPECT_LE((window.frameGeometry().center() - t.main().frameGeometry().center()).manhattanLength(), 8);
    EXPECT_EQ(view->navigations, QStringList({dir.file("Print.html"), dir.file("Print2.html")}));
    // The toolbar keeps a 44-pixel strip at the window's right edge, and the view fills everything
    // to its left, touching the toolbar with no gap.
    EXPECT_EQ(toolBar->width(), 44);
    EXPECT_EQ(toolBar->geometry().right(), window.width() - 1);
    EXPECT_EQ(view->widget()->geometry().right() + 1, toolBar->geometry().left());

    // Clicking the print button asks the view for exactly one preview and hides the window, with
    // no message shown.
    button->click();
    EXPECT_EQ(view->previews, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(t.messages.isEmpty());
}

namespace {

// The print window on its own, with the real WebEngine view and a dialog hook of the test's choice.
struct RealPrintWindow {
    // The hook answers every modal dialog instead of running it. execModal is also handed to each
    // WebHtmlView, so the view's own dialogs go through the same hook.
    explicit RealPrintWindow(std::function<int(QDialog &)> hook)
    {
        platform.dataFolder = dir.path();
        platform.languageFolder = dir.file(QStringLiteral("Languages/"));
        platform.execModal = std::move(hook);
        platform.showMessage = [this](const QString &text) { messages.append(text); };
        // Every HTML view the window creates is a real WebHtmlView built for local pages.
        platform.createHtmlView = [this](QWidget *parent, const QString &name) -> HtmlView * {
            return new WebHtmlView(parent, name, WebHtmlView::Content::LocalPages, platform.execModal);
        };
        // The window is built last, after the context and every member it refers to.
        window = std::make_unique<PrintWindow>(context);
    }
    QWebEngineView *web() const { return webView(window->view()->widget()); }
    void click() { window->findChild<QToolButton *>(QStringLiteral("TntToolButton11"))->click(); }

    // Members are declared in the order they are needed. dir comes before store and favourites,
    // which read its path, and all of them come before context, which holds references to them.
    // window comes last, so it is destroyed first.
    TempDataDir dir{false};
    Platform platform;
    LanguageTexts texts;
    RecipeStore store{dir.path()};
    FavouriteNames favourites{dir.path()};
    RecipeDisplay display{store, texts};
    RecipeSearch search{store};
    NameCollation names;
    AppContext context{platform, dir.path(), store, texts, favourites, display, search, names};
    QStringList messages;
    std::unique_ptr<PrintWindow> window;
};

// Prints what the preview dialog's printer is given into a PDF file, as its print button would.
void printPreviewTo(QDialog &dialog, const QString &pdfPath)
{
    // The static_cast assumes the hook is only ever given a QPrintPreviewDialog; the second test
    // checks that with qobject_cast.
    auto &preview = static_cast<QPrintPreviewDialog &>(dialog);
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdfPath);
    // print() sends the preview's pages to the dialog's printer, which now writes a PDF file.
    preview.findChild<QPrintPreviewWidget *>()->print();
}

} // namespace

TEST(PrintWindow, PreviewWaitsForThePageThenPrintsItAndAFailedPrintKeepsTheWindow)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("recipe.pdf"));
    // step is reassigned between clicks so that each preview can run different checks; the hook
    // captures it by reference and always accepts.
    std::function<void(QDialog &)> step;
    RealPrintWindow w([&step](QDialog &dialog) {
        step(dialog);
        return int(QDialog::Accepted);
    });
    // The printed page is a picture of the page, so each page is told apart by a coloured block.
    w.dir.write(
        "old.htm",
        "<html><body><div style=\"background:#d00000;width:300px;height:300px\"></div></body></html>");
    // old.htm holds a red block and Print.html a green one, so any red in the PDF would mean the
    // older page was printed.
    w.dir.write(
        "Print.html",
        RenderRecipePage("Pumpkin risotto<div style=\"background:#00b000;width:300px;height:300px\"></div>",
                         "Ann", "Stir slowly.", false, "Pumpkin\r\nRice",
                         {QStringLiteral("Arial"), QStringLiteral("4")}, w.texts));
    // PageLoad starts recording finished loads before either page is shown, so no load is missed.
    PageLoad load(w.web());

    bool sawLoadedPage = false;
    step = [&](QDialog &dialog) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog *>(&dialog), nullptr);
        // When the preview runs, Print.html must have finished loading and nothing may still be
        // loading, which shows that the window waited for the newest page.
        sawLoadedPage = load.finished().contains(QUrl::fromLocalFile(w.dir.file("Print.html"))) &&
                        !w.web()->page()->isLoading();
        // Writing into a folder that does not exist makes the print fail. The window reports this
        // as one message and stays visible.
        printPreviewTo(dialog, out.filePath(QStringLiteral("missing/folder.pdf")));
    };
    w.window->showPage(w.dir.file("old.htm"));
    w.window->showPage(w.dir.file("Print.html"));
    w.click(); // at once, while the page is still loading
    EXPECT_TRUE(sawLoadedPage);
    EXPECT_TRUE(w.window->isVisible());
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_EQ(w.messages[0].toStdString(), "The page could not be printed.");

    int previewPages = 0;
    step = [&](QDialog &dialog) {
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        // updatePreview lays the pages out now, so pageCount is read after that layout.
        preview->updatePreview();
        previewPages = preview->pageCount();
        printPreviewTo(dialog, pdf);
    };
    w.click();
    EXPECT_GE(previewPages, 1);
    // This time the print succeeds: the window hides and no second message is added.
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(w.messages.size(), 1) << w.messages.join(u'\n').toStdString();

    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(document.pageCount(), 1);
    // At 400 by 560 pixels a 300-pixel block covers far more than 1000 pixels. So more than 1000
    // green pixels means the green block was printed, and zero red means old.htm was not.
    const QImage printed = document.render(0, QSize(400, 560));
    int green = 0, red = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QColor c = printed.pixelColor(x, y);
            // The loose thresholds allow for colours that shift slightly between the page and the
            // rendered PDF.
            green += c.green() > 150 && c.red() < 60 && c.blue() < 60;
            red += c.red() > 180 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(green, 1000);
    EXPECT_EQ(red, 0);
}

TEST(PrintWindow, RecipePageShownThereBecomesAPdfWithTheRecipesName)
{
    // Every dialog is rejected because this test never uses the preview; it prints straight from
    // the page.
    RealPrintWindow w([](QDialog &) { return int(QDialog::Rejected); });
    w.dir.write("Rezept.htm",
                RenderRecipePage("Pumpkin risotto", "Ann", "Stir slowly.", false, "Pumpkin\r\nRice",
                                 {QStringLiteral("Arial"), QStringLiteral("4")}, w.texts));
    PageLoad load(w.web());
    w.window->showPage(w.dir.file("Rezept.htm"));
    // waitFor returns false, failing the test, if Rezept.htm does not finish loading.
    ASSERT_TRUE(load.waitFor(QUrl::fromLocalFile(w.dir.file("Rezept.htm"))));

    // The page's own PDF keeps its text, so the name can be read back from the file.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("recipe.pdf"));
    bool done = false;
    QObject::connect(w.web()->page(), &QWebEnginePage::pdfPrintingFinished,
                     [&done](const QString &, bool ok) { done = ok; });
    w.web()->page()->printToPdf(pdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_TRUE(document.getAllText(0).text().contains(QStringLiteral("Pumpkin risotto")))
        << document.getAllText(0).text().toStdString();
}

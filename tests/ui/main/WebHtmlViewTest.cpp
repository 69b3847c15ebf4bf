/*
 * Exercises WebHtmlView, the wrapper around a QWebEngineView. It checks how urlFor turns typed
 * text into addresses, and that a LocalPages view shows a recipe page with scripts off and loads
 * nothing remote or outside its folder. It also checks that back-to-back navigations keep only the
 * last, that goBack needs an earlier page, and that a WebPages view runs scripts. The real
 * Platform's tests check the profile and settings each view name gets, including views navigated
 * before they have a page. ViewWindow puts one view in a shown window, and TrapServer turns any
 * outgoing connection into a nonzero count.
 */
#include "ui/common/WebHtmlView.h"
#include "core/common/Error.h"
#include "core/common/LanguageTexts.h"
#include "core/pages/RecipePage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WebPageProbe.h"
#include "ui/common/Platform.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace WebPageProbe;

namespace {

// Passed to every view as its dialog runner; it answers with Rejected without ever executing the
// dialog, so nothing the page asks for can block the test.
int rejectDialog(QDialog &)
{
    return QDialog::Rejected;
}

// A shown window holding one view, as the program's tabs do.
struct ViewWindow {
    // Members are built in declaration order: window first, so its address is valid for the view's
    // parent, then view, then web, which reads view. In reverse, the view is destroyed while its
    // parent window still exists.
    explicit ViewWindow(WebHtmlView::Content content, const QString &name = QStringLiteral("EmbeddedWB1"))
        : view(std::make_unique<WebHtmlView>(&window, name, content, rejectDialog)),
          web(webView(view->widget()))
    {
        // Both the view's widget and its window get a real size before show(), since a view gets
        // its page only when it is first shown.
        view->widget()->resize(640, 480);
        window.resize(640, 480);
        window.show();
    }
    // Forwards to the WebHtmlView, so tests write view->navigate(...) on the holder.
    WebHtmlView *operator->() const { return view.get(); }

    QWidget window;
    std::unique_ptr<WebHtmlView> view;
    // Null when webView finds no QWebEngineView under the widget; tests assert on it before use.
    QWebEngineView *web;
};

// Counts every connection made to it, whether or not a request follows.
struct TrapServer {
    TrapServer()
    {
        // Port 0 lets the system pick a free port, which serverPort() then reports to url().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Drains every pending socket in one signal, counting each and closing it at once, so
            // no request is ever answered.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                socket->close();
            }
        });
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    QTcpServer server;
    int connections = 0;
};

} // namespace

TEST(WebHtmlView, AddressesForTextsAndPaths)
{
    // Text of only blanks gives an empty URL, and surrounding blanks are trimmed from web
    // addresses.
    EXPECT_TRUE(WebHtmlView::urlFor(QStringLiteral(" \t ")).isEmpty());
    EXPECT_EQ(WebHtmlView::urlFor(QStringLiteral("about:blank")), QUrl(QStringLiteral("about:blank")));
    EXPECT_EQ(WebHtmlView::urlFor(QStringLiteral(" http://127.0.0.1:8765/Saffin/English ")),
              QUrl(QStringLiteral("http://127.0.0.1:8765/Saffin/English")));
    // A path with '#' and '?' must stay one local file path, not be split into fragment and query.
    const QUrl local = WebHtmlView::urlFor(QStringLiteral("/data/My #1 recipes?/Rezept.htm"));
    EXPECT_TRUE(local.isLocalFile());
    EXPECT_EQ(local.toLocalFile(), QStringLiteral("/data/My #1 recipes?/Rezept.htm"));
}

TEST(WebHtmlView, RecipePageShowsTextAndPictureButRunsNoScriptAndReachesNothingElse)
{
    TempDataDir dir(false);
    // A folder outside the data folder; its picture must stay unreachable from the page.
    QTemporaryDir elsewhere;
    TrapServer trap;
    writePicture(dir.file("temp.jpg"), 40, 30, "JPG");
    writePicture(elsewhere.filePath("private.png"), 20, 20, "PNG");
    dir.write("notes.txt", "kitchen notes");
    // A relative path from the data folder out to that picture, so the page can try to climb out
    // with "../" steps.
    const QByteArray outsideRelative =
        QDir(dir.path()).relativeFilePath(elsewhere.filePath("private.png")).toUtf8();

    // The name carries an inline script, a remote image and a noscript block; the ingredients
    // carry every other way to reach the trap: stylesheet, preconnect, CSS background, iframe and
    // a meta refresh.
    const QByteArray name = "Tomato soup<script>document.title='hacked'</script><img id=remote src=\"" +
                            trap.url("x.png").toUtf8() + "\"><noscript><b id=noscript>plain</b></noscript>";
    const QByteArray ingredients =
        "<link rel=stylesheet href=\"" + trap.url("s.css").toUtf8() + "\">\r\n<link rel=preconnect href=\"" +
        trap.url("").toUtf8() + "\">\r\n<div style=\"background:url(" + trap.url("b.png").toUtf8() +
        ")\">bg</div>\r\n<iframe src=\"" + trap.url("frame").toUtf8() +
        "\"></iframe>\r\n<meta http-equiv=refresh content=\"0; url=" + trap.url("away").toUtf8() + "\">";
    // The preparation tries a system file and a sibling text file in frames, plus the outside
    // picture by absolute file URL and by relative path.
    const QByteArray preparation = "<iframe id=secret src=\"file:///etc/passwd\"></iframe>"
                                   "<iframe id=notes src=\"notes.txt\"></iframe>"
                                   "<img id=outside src=\"file://" +
                                   elsewhere.filePath("private.png").toUtf8() + "\"><img id=relative src=\"" +
                                   outsideRelative + "\">";
    LanguageTexts texts;
    // The rendered page is written beside temp.jpg and notes.txt, so those are the files it may
    // reach.
    dir.write("Rezept.htm",
              RenderRecipePage(name, "Ann", preparation, true, ingredients, {"Arial", "2"}, texts));

    ViewWindow view(WebHtmlView::Content::LocalPages);
    QWebEngineView *web = view.web;
    ASSERT_NE(web, nullptr);
    PageLoad load(web);
    view->navigate(dir.file("Rezept.htm"));
    const QUrl page = QUrl::fromLocalFile(dir.file("Rezept.htm"));
    ASSERT_TRUE(load.waitFor(page));
    QTest::qWait(1000); // time for the refresh and any late request

    // The address is unchanged after the wait, so the meta refresh did not move the page.
    EXPECT_EQ(web->url(), page);
    EXPECT_NE(web->title().toStdString(), "hacked");
    // Probes run through evaluate, not as page script; when it yields nothing the empty QVariant
    // reads as false, 0 or an empty string.
    auto probe = [&](const char *script) {
        return evaluate(web, QLatin1String(script)).value_or(QVariant());
    };
    EXPECT_NE(probe("document.title").toString().toStdString(), "hacked");
    EXPECT_TRUE(probe("document.body.innerText.includes('Tomato soup')").toBool());
    // With scripting off the noscript content is parsed as elements, so the bold element exists.
    EXPECT_TRUE(probe("document.getElementById('noscript') !== null").toBool());
    // The 40-pixel-wide temp.jpg loads: files in the page's own folder are reachable.
    EXPECT_EQ(probe("document.querySelector('img[src=\"temp.jpg\"]').naturalWidth").toInt(), 40);
    // A naturalWidth of 0 means the image never loaded; the same holds for the outside picture by
    // either path.
    EXPECT_EQ(probe("document.getElementById('remote').naturalWidth").toInt(), 0);
    EXPECT_EQ(probe("document.getElementById('outside').naturalWidth").toInt(), 0);
    EXPECT_EQ(probe("document.getElementById('relative').naturalWidth").toInt(), 0);
    // Reads a frame's body text, returning '' when the frame's document is null or access throws.
    const char *frameText = "(function(id){try{var d=document.getElementById(id).contentDocument;"
                            "return d&&d.body?d.body.innerText:'';}catch(e){return '';}})";
    // The sibling notes.txt is readable in a frame, while the system file's text must not appear.
    EXPECT_EQ(probe((QByteArray(frameText) + "('notes')").constData()).toString().toStdString(),
              "kitchen notes");
    EXPECT_FALSE(probe((QByteArray(frameText) + "('secret')").constData())
                     .toString()
                     .contains(QLatin1String("root:")));
    // Zero connections after the one-second wait means none of the remote references reached the
    // network.
    EXPECT_EQ(trap.connections, 0);
}

TEST(WebHtmlView, BlankTextIsIgnoredBackNeedsAnEarlierPageAndTheLastRequestWins)
{
    TempDataDir dir(false);
    dir.write("a.htm", "<html><head><title>A</title></head><body>first</body></html>");
    dir.write("b.htm", "<html><head><title>B</title></head><body>second</body></html>");
    dir.write("c.htm", "<html><head><title>C</title></head><body>third</body></html>");
    ViewWindow view(WebHtmlView::Content::LocalPages);
    QWebEngineView *web = view.web;
    QSignalSpy started(web, &QWebEngineView::loadStarted);

    // No page has been shown, so there is nothing to go back to and goBack throws.
    EXPECT_THROW(view->goBack(), Error);
    // A blank address and an empty file path are ignored: no load starts and the address stays
    // empty.
    view->navigate(QStringLiteral("   "));
    view->navigateToFile(QString());
    QTest::qWait(300);
    EXPECT_EQ(started.count(), 0);
    EXPECT_TRUE(web->url().isEmpty());

    auto bodyText = [web] {
        return evaluate(web, QStringLiteral("document.body.innerText"))
            .value_or(QVariant())
            .toString()
            .toStdString();
    };
    // Each row is navigated back to back; only the last address of the pair may end up shown. The
    // about:blank rows check both an empty view and one already showing a page.
    const QString blank = QStringLiteral("about:blank");
    // Before the view has shown anything and after; the blank page first, as a recipe display does.
    for (const auto &[first, last, text] : {std::tuple{dir.file("a.htm"), dir.file("b.htm"), "second"},
                                            {blank, dir.file("c.htm"), "third"},
                                            {dir.file("b.htm"), blank, ""},
                                            {dir.file("c.htm"), dir.file("a.htm"), "first"}}) {
        PageLoad load(web);
        view->navigate(first);
        view->navigateToFile(last);
        // urlFor gives the same file URL the view loads, so it is the address to wait for.
        const QUrl lastUrl = WebHtmlView::urlFor(last);
        ASSERT_TRUE(load.waitFor(lastUrl)) << last.toStdString();
        // The extra wait lets a late load of the first address surface if it were going to replace
        // the last.
        QTest::qWait(300);
        EXPECT_EQ(web->url(), lastUrl);
        EXPECT_EQ(bodyText(), text);
    }

    // The last shown page before c.htm and a.htm was about:blank, so Back landing there shows the
    // superseded c.htm left no entry in between.
    PageLoad back(web);
    view->goBack();
    ASSERT_TRUE(back.waitFor(QUrl(blank)));
    EXPECT_EQ(bodyText(), "");
}

TEST(WebHtmlView, CommunityViewRunsThePagesScripts)
{
    TempDataDir dir(false);
    dir.write("community.htm", "<html><body><script>document.title='ran'</script></body></html>");
    // A WebPages view named EmbeddedWB2; the name becomes the web view's objectName.
    ViewWindow view(WebHtmlView::Content::WebPages, QStringLiteral("EmbeddedWB2"));
    QWebEngineView *web = view.web;
    EXPECT_EQ(web->objectName(), QStringLiteral("EmbeddedWB2"));
    PageLoad load(web);
    view->navigate(dir.file("community.htm"));
    ASSERT_TRUE(load.waitFor(QUrl::fromLocalFile(dir.file("community.htm"))));
    // The inline script sets the title, so it running is seen as the title becoming "ran" within
    // five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return web->title() == QLatin1String("ran"); }, 5000));
}

TEST(WebHtmlView, RealPlatformLocksDownEveryViewButTheCommunityView)
{
    // The real platform, built on the source tree's program folder, decides each view's setup by
    // its name.
    const Platform platform = Platform::real(QStringLiteral(SAFFIN_SOURCE_DIR "/saffin"));
    QWidget window;
    const std::pair<const char *, bool> views[] = {
        {"EmbeddedWB1", false}, {"EmbeddedWB2", true}, {"EmbeddedWB3", false}, {"EmbeddedWB4", false}};
    std::vector<std::unique_ptr<HtmlView>> made;
    for (const auto &[name, pageScripts] : views)
        made.emplace_back(platform.createHtmlView(&window, QLatin1String(name)));
    // A view gets its page when it is first shown: the page it gets then is the one checked.
    window.show();
    for (size_t i = 0; i < made.size(); ++i) {
        const auto &[name, pageScripts] = views[i];
        QWebEngineView *web = webView(made[i]->widget());
        ASSERT_NE(web, nullptr) << name;
        EXPECT_EQ(web->objectName(), QLatin1String(name));
        EXPECT_EQ(web->parentWidget(), &window);
        const QWebEngineSettings *settings = web->page()->settings();
        EXPECT_EQ(settings->testAttribute(QWebEngineSettings::JavascriptEnabled), pageScripts) << name;
        // The script-running view shares the default profile; every other view is on a profile of
        // its own.
        EXPECT_EQ(web->page()->profile() == QWebEngineProfile::defaultProfile(), pageScripts) << name;
        if (!pageScripts) {
            // The locked-down views keep nothing on disk, may not reach remote URLs from local
            // content, yet may read local files.
            EXPECT_TRUE(web->page()->profile()->isOffTheRecord());
            EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
            EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        }
    }
}

// A view navigated before it was ever shown keeps the last address asked for until the waiting
// pages are made (the start-up's splash pause does it), and then loads it on its locked-down page.
// Views gone meanwhile, with their window or on their own, are left out.
TEST(WebHtmlView, AViewUsedBeforeItIsShownLoadsTheLastAddressOnALockedDownPage)
{
    TempDataDir dir(false);
    dir.write("a.htm", "<html><body>first</body></html>");
    dir.write("b.htm", "<html><body>second</body></html>");
    const Platform platform = Platform::real(QStringLiteral(SAFFIN_SOURCE_DIR "/saffin"));
    QWidget window;
    std::unique_ptr<HtmlView> view(platform.createHtmlView(&window, QStringLiteral("EmbeddedWB1")));
    // EmbeddedWB3 is navigated and then destroyed on its own before the pause.
    std::unique_ptr<HtmlView> dropped(platform.createHtmlView(&window, QStringLiteral("EmbeddedWB3")));
    auto otherWindow = std::make_unique<QWidget>();
    // EmbeddedWB4 lives in a second window that is destroyed before the pause, taking the view
    // with it.
    platform.createHtmlView(otherWindow.get(), QStringLiteral("EmbeddedWB4"))->navigate(dir.file("a.htm"));
    view->navigate(dir.file("a.htm"));
    // Two addresses are asked for before any page exists; only b.htm must load.
    view->navigateToFile(dir.file("b.htm"));
    dropped->navigate(dir.file("a.htm"));
    dropped.reset();
    otherWindow.reset();

    QWebEngineView *web = webView(view->widget());
    PageLoad load(web);
    // The waiting pages are made here; only after this does the view have a page whose settings
    // can be read.
    platform.duringSplashPause();
    EXPECT_FALSE(web->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_TRUE(web->page()->profile()->isOffTheRecord());
    ASSERT_TRUE(load.waitFor(QUrl::fromLocalFile(dir.file("b.htm"))));
    EXPECT_EQ(web->url(), QUrl::fromLocalFile(dir.file("b.htm")));
}

/*
 * Runs the whole program against local servers that stall, refuse or answer slowly. It checks that
 * catalogue fetches, package imports and upload mails keep the window thread's event loop turning,
 * stop promptly on Cancel or Escape, and report failures in plain words. Online ties a TestProgram
 * on a fresh folder to an exchange root and a mail port. Ticker counts 20 ms timer turns while a
 * click is handled, and CancelWatch polls for the TransferProgress dialog, records its labels and
 * cancels once. Both are created before the click, because the checks that follow it expect it to
 * return only after the transfer is over.
 */
#include "core/online/HttpClient.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/online/OnlinePeers.h"
#include "ui/common/AppContext.h"
#include "ui/common/WebHtmlView.h"
#include "ui/online/UpdateTab.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QByteArray kDish = "100000000000000000000";

// The program on a fresh folder, with the exchange at serverRoot and the mail server at smtpPort.
struct Online {
    TempDataDir dir;
    TestProgram t;

    explicit Online(const QString &serverRoot, int smtpPort = 9)
        : t(exchangePlatform(dir.path(), serverRoot, smtpPort))
    {
    }
    // Widgets are found by their object names, so these helpers fail if a name in the UI changes.
    UpdateTab &tab() { return *t.find<UpdateTab>("TntTabSheet7"); }
    QTreeWidget &list() { return *t.find<QTreeWidget>("TntListView1"); }
    RecipeStore &store() { return t.program().context().store; }
    void click(const char *button) { t.find<QAbstractButton>(QLatin1String(button))->click(); }
    QStringList names()
    {
        QStringList texts;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            texts.append(list().topLevelItem(i)->text(0));
        return texts;
    }
    // Adds a recipe marked own, which makes it a candidate for the upload list.
    void addOwn(const QByteArray &name)
    {
        NewRecipe r;
        r.name = name;
        r.author = "Me";
        r.dimension = "4";
        r.categories = kDish;
        r.language = "English";
        r.own = true;
        store().addRecipe(r);
    }
};

// A timer on the window thread, counting how often it got its turn while a handler ran.
struct Ticker {
    QTimer timer;
    int ticks = 0;
    // Ticks rise only while the event loop runs, so a handler that blocked the window thread would
    // leave ticks near zero; 500 ms of free running gives about 25.
    Ticker()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start();
    }
};

// Watches for the transfer dialog; once a label containing `when` has been shown for delayMs, it
// presses Cancel, or Escape, (once) and starts a clock.
struct CancelWatch {
    QTimer poll;
    QStringList labels;
    std::optional<QElapsedTimer> sinceCancel;
    QElapsedTimer sinceSeen;

    CancelWatch(TestProgram &t, const QString &when, int delayMs, bool byEscape = false)
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this, &t, when, delayMs, byEscape] {
            // Looked up anew on every poll, since the dialog exists only while a transfer runs.
            auto *dialog = t.find<QDialog>(QStringLiteral("TransferProgress"));
            if (!dialog || !dialog->isVisible())
                return;
            const QString label = dialog->findChild<QLabel *>(QStringLiteral("TransferLabel"))->text();
            // Only label changes are recorded, so labels holds the sequence of distinct texts the
            // dialog showed.
            if (labels.isEmpty() || labels.last() != label)
                labels.append(label);
            // Once cancelled, or while the label lacks `when`, the watch only keeps recording
            // labels.
            if (sinceCancel || !label.contains(when))
                return;
            // sinceSeen starts at the first sighting and is never reset, so delayMs counts from
            // when the label first appeared.
            if (!sinceSeen.isValid())
                sinceSeen.start();
            if (sinceSeen.elapsed() < delayMs)
                return;
            // The clock starts before the cancel is sent, so its elapsed time at the test's check
            // covers how long the program took to stop.
            sinceCancel.emplace();
            sinceCancel->start();
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->findChild<QPushButton *>(QStringLiteral("TransferCancel"))->click();
        });
        poll.start();
    }
};

void putPackage(ExchangeServer &server, const QByteArray &id, const QList<TestRecipe> &recipes)
{
    const TestPackage package = makePackage(recipes);
    server.put(QStringLiteral("Saffin/Rezepte/RezList%1.dat").arg(QString::fromUtf8(id)), package.index);
    server.put(QStringLiteral("Saffin/Rezepte/Rezept%1.dat").arg(QString::fromUtf8(id)), package.data);
}

QString serverName(const QString &root)
{
    const QUrl url(root);
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

} // namespace

TEST(Transfers, CatalogueFetchesKeepTheWindowGoingAndCancelAtOnce)
{
    struct Case {
        const char *button;
        bool byEscape;
    };
    // Two different buttons start a catalogue fetch, and the first one is tried again with Escape
    // in place of the Cancel button.
    for (const Case c :
         {Case{"TntBitBtn3", false}, Case{"TntToolButton20", false}, Case{"TntBitBtn3", true}}) {
        SCOPED_TRACE(c.button);
        // The catalogue request stalls, so only a cancel can end the fetch.
        ExchangeServer server(ExchangeServer::Trouble{QStringLiteral("Rezepte.txt"), {}});
        Online o(server.root());
        Ticker ticker;
        // Cancels once a label naming the server has been up for 500 ms.
        CancelWatch watch(o.t, serverName(server.root()), 500, c.byEscape);
        QElapsedTimer total;
        total.start();
        o.click(c.button);
        ASSERT_TRUE(watch.sinceCancel);
        // The program must stop within 2 s of the cancel, and the whole run must take under 10 s.
        EXPECT_LT(watch.sinceCancel->elapsed(), 2000);
        EXPECT_LT(total.elapsed(), 10000);
        EXPECT_GE(ticker.ticks, 15); // 500 ms at 20 ms a tick, with room for a busy machine
        EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
        ASSERT_FALSE(watch.labels.isEmpty());
        EXPECT_TRUE(watch.labels.first().contains(QStringLiteral("recipe list")))
            << watch.labels.first().toStdString();
        // After the cancel, the dialog is gone and no catalogue entries were taken.
        EXPECT_FALSE(o.t.find<QDialog>(QStringLiteral("TransferProgress")));
        EXPECT_EQ(o.tab().catalogueList().entryCount(), 0);
    }
}

TEST(Transfers, FailedFetchesSayInPlainWordsWhatHappened)
{
    ExchangeServer stalling(ExchangeServer::Trouble{QStringLiteral("Rezepte.txt"), {}});
    // A free port with nothing listening, so the connection is refused.
    const QString nobody = QStringLiteral("http://127.0.0.1:%1/").arg(freePort());
    struct Case {
        QString root;
        QString expected;
    };
    for (const Case &c :
         {Case{stalling.root(),
               QStringLiteral("the server %1 did not answer within 1 s.").arg(serverName(stalling.root()))},
          Case{nobody, QStringLiteral("could not connect to %1.").arg(serverName(nobody))}}) {
        Online o(c.root);
        // Shortens the stall limit to 1 s, which is what the expected text "within 1 s" refers to.
        o.tab().httpClient().setStallSeconds(1);
        o.click("TntBitBtn3");
        ASSERT_EQ(o.t.messages.size(), 1);
        const QString &message = o.t.messages[0];
        // Each message names the full URL that failed as well as the cause.
        EXPECT_TRUE(message.contains(c.root + QStringLiteral("Saffin/Rezepte.txt"))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
    }
}

TEST(Transfers, FailuresAreToldInGermanWhenTheProgramSpeaksGerman)
{
    const QString nobody = QStringLiteral("http://127.0.0.1:%1/").arg(freePort());
    Online o(nobody);
    // Switches the wording language only for this tab; the connection fails as in the previous
    // test.
    o.tab().setWordsLanguage(Language::German);
    o.click("TntBitBtn3");
    ASSERT_EQ(o.t.messages.size(), 1);
    EXPECT_TRUE(o.t.messages[0].contains(QStringLiteral("keine Verbindung zu %1").arg(serverName(nobody))))
        << o.t.messages[0].toStdString();
}

TEST(Transfers, AddToDatabaseCancelledFinishesThePackageInProgressThenCleansUp)
{
    // The third field slows the paths that end in 2.dat. Package 2 has two such files, which is
    // why the package takes the 3 s noted below.
    ExchangeServer server(ExchangeServer::Trouble{{}, QStringLiteral("2.dat"), 1.5});
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Apple", "A", "4", kDish, "English"},
                              {"2", "Broth", "A", "4", kDish, "English"},
                              {"3", "Cherry", "A", "4", kDish, "English"}}));
    // The preparation text holds non-ASCII bytes, so they go through the import and the cancel
    // path as well.
    putPackage(server, "1", {{"Apple", "A", "4", kDish, "English", "1 apple", "Peel it. \xc3\xa4"}});
    putPackage(server, "2", {{"Broth", "A", "4", kDish, "English", "1 bone", "Boil it for hours."}});
    putPackage(server, "3", {{"Cherry"}});
    Online o(server.root());
    o.click("TntBitBtn3");
    ASSERT_EQ(o.names(), (QStringList{"Apple", "Broth", "Cherry"}));

    QStringList captions;
    QObject::connect(&o.t.main(), &QWidget::windowTitleChanged,
                     [&](const QString &title) { captions.append(title); });
    Ticker ticker;
    // Cancels 300 ms into the "Broth" label, while package 2 is being fetched slowly but still
    // answering.
    CancelWatch watch(o.t, QStringLiteral("\"Broth\""), 300);
    o.click("BitBtn1");
    ASSERT_TRUE(watch.sinceCancel);
    EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
    EXPECT_GE(ticker.ticks, 50); // the slow package alone takes 3 s
    EXPECT_TRUE(watch.labels.contains(QStringLiteral("Stopping after the recipe package in progress …")));
    // The package in progress came in whole; nothing after it was fetched.
    ASSERT_EQ(o.store().recordCount(), 2);
    EXPECT_EQ(o.store().line(0, FieldName), "Apple");
    EXPECT_EQ(o.store().line(1, FieldName), "Broth");
    EXPECT_FALSE(server.paths().contains(QStringLiteral("/Saffin/Rezepte/RezList3.dat")));
    // The clean-up ran: caption, bar and a fresh fetch that offers what is left.
    EXPECT_EQ(captions, (QStringList{"Saffin - 0:3", "Saffin - 1:3", "Saffin"}));
    EXPECT_EQ(o.t.find<QProgressBar>("ProgressBar1")->value(), 0);
    // Two catalogue fetches: the first to build the list, and the second as part of the clean-up.
    EXPECT_EQ(server.paths().count(QStringLiteral("/Saffin/Rezepte.txt")), 2);
    EXPECT_EQ(o.names(), QStringList{QStringLiteral("Cherry")});
}

TEST(Transfers, AddToDatabaseCancelledOnAStalledServerStopsAtOnce)
{
    // The data file of package 2 never answers. Unlike the slow case above, the cancel must cut
    // this package off rather than wait for it.
    ExchangeServer server(ExchangeServer::Trouble{QStringLiteral("Rezept2.dat"), {}});
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Apple", "A", "4", kDish, "English"},
                              {"2", "Broth", "A", "4", kDish, "English"},
                              {"3", "Cherry", "A", "4", kDish, "English"}}));
    putPackage(server, "1", {{"Apple"}});
    putPackage(server, "2", {{"Broth"}});
    putPackage(server, "3", {{"Cherry"}});
    Online o(server.root());
    o.click("TntBitBtn3");
    Ticker ticker;
    CancelWatch watch(o.t, QStringLiteral("\"Broth\""), 1500);
    o.click("BitBtn1");
    ASSERT_TRUE(watch.sinceCancel);
    // The program must stop within 3 s of the cancel, with package 2 left out of the store and
    // only "Apple" kept.
    EXPECT_LT(watch.sinceCancel->elapsed(), 3000);
    EXPECT_GE(ticker.ticks, 40);
    EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
    ASSERT_EQ(o.store().recordCount(), 1);
    EXPECT_EQ(o.store().line(0, FieldName), "Apple");
    EXPECT_EQ(o.t.main().windowTitle(), QStringLiteral("Saffin"));
    // "Broth" and "Cherry" are offered again, since neither reached the store.
    EXPECT_EQ(o.names(), (QStringList{"Broth", "Cherry"}));
}

TEST(Transfers, UploadMailToAStalledServerCancelsAtOnceAndKeepsTheArchive)
{
    // Takes the connection and never greets.
    QTcpServer silent;
    // Port 0 lets the system pick a free port.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"), QByteArray());
    // The mail goes to the silent server, so sending hangs in the greeting until it is cancelled.
    Online o(server.root(), silent.serverPort());
    o.addOwn("Stew");
    o.click("TntToolButton20");
    // The one own recipe is offered for upload.
    ASSERT_EQ(o.t.find<QListWidget>("TntCheckListBox2")->count(), 1);
    Ticker ticker;
    CancelWatch watch(o.t, QStringLiteral("mail server"), 500);
    o.click("TB76");
    ASSERT_TRUE(watch.sinceCancel);
    EXPECT_LT(watch.sinceCancel->elapsed(), 2000);
    EXPECT_GE(ticker.ticks, 15);
    EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
    // The archive for the mail stays in the folder after the cancel.
    EXPECT_TRUE(QFile::exists(o.dir.file(QStringLiteral("Upload.zip"))));
    EXPECT_TRUE(watch.labels.first().contains(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())));
}

TEST(Transfers, RefusedUploadMailGivesTheMailServersReason)
{
    // A mail server that answers with this refusal.
    MailSink sink(QStringLiteral("554 5.7.1 No recipes today"));
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"), QByteArray());
    Online o(server.root(), sink.port());
    o.addOwn("Stew");
    o.click("TntToolButton20");
    o.click("TB76");
    ASSERT_EQ(o.t.messages.size(), 1);
    // The message passes on the server's own reply word for word and names the server's address.
    EXPECT_TRUE(o.t.messages[0].contains(
        QStringLiteral("the mail server refused the message: 554 5.7.1 No recipes today")))
        << o.t.messages[0].toStdString();
    EXPECT_TRUE(o.t.messages[0].contains(QStringLiteral("127.0.0.1:%1").arg(sink.port())));
    EXPECT_TRUE(QFile::exists(o.dir.file(QStringLiteral("Upload.zip"))));
    // No mail was taken, and the archive is kept for a later try.
    EXPECT_EQ(sink.mailCount(), 0);
}

TEST(Transfers, CommunityPageFromAStalledServerLoadsWithoutBlocking)
{
    // The community view is a WebEngine view: its loads run in the engine, never on the window thread.
    ExchangeServer server(ExchangeServer::Trouble{QStringLiteral("Saffin/"), {}});
    QWidget window;
    // The callback answers any dialog it is given with Rejected.
    WebHtmlView view(&window, QStringLiteral("EmbeddedWB2"), WebHtmlView::Content::WebPages,
                     [](QDialog &) { return int(QDialog::Rejected); });
    window.resize(400, 300);
    window.show();
    Ticker ticker;
    QElapsedTimer clock;
    clock.start();
    view.navigate(server.root() + QStringLiteral("Saffin/English"));
    // navigate must return within 500 ms even though the server will never answer.
    EXPECT_LT(clock.elapsed(), 500);
    // The engine asks the server and waits for it while the window thread goes on.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.paths().contains(QStringLiteral("/Saffin/English")); }, 20000));
    // Another 500 ms with the request pending; the ticks prove the event loop kept running
    // throughout.
    QTest::qWait(500);
    EXPECT_GE(ticker.ticks, 15);
}

/*
 * Tests the serve button that lets phones and tablets reach the program over HTTP: starting and
 * stopping, the shown address and its key, a new key, shopping-list changes sent as form posts,
 * and stopping while connections hang. Requests are raw HTTP written on sockets from other
 * threads, while the test thread keeps processing Qt events so that the program can answer.
 * statusFromPhone, ask, formRequest and answers build on each other. The first GET carries the key
 * in its query and gets a 303; later requests carry it in the saffin_key cookie. Several tests
 * type into the shopping list while requests arrive, then check that typed lines and added recipe
 * blocks stay whole and that the list file matches the editor.
 */
#include "core/common/FileIO.h"
#include "core/common/TextEncoding.h"
#include "core/planner/ShoppingListFile.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/ServeWindow.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Sends a request the way a phone's browser would, on the calling thread (a phone's own), and hands
// back the status line; empty without an answer.
QByteArray statusFromPhone(const QUrl &at, const QByteArray &request)
{
    // The socket uses only blocking waits, so the calling thread needs no event loop of its own.
    QTcpSocket socket;
    socket.connectToHost(at.host(), quint16(at.port()));
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    socket.waitForBytesWritten(3000);
    // Waits only for the first bytes of the answer; when none come within 5 s, readLine gives an
    // empty line.
    socket.waitForReadyRead(5000);
    return socket.readLine().trimmed();
}

// The same from another device: the window goes on with its events, and with `meanwhile`, while
// it waits.
QByteArray ask(const QUrl &at, const QByteArray &request, const std::function<void()> &meanwhile = {})
{
    // The phone thread writes status, and this thread reads it only after join, which orders the
    // two.
    QByteArray status;
    std::atomic<bool> answered = false;
    // A request sent from this thread would block the event processing the program needs in order
    // to answer, so it goes from a thread of its own.
    std::thread phone([&] {
        status = statusFromPhone(at, request);
        answered = true;
    });
    // meanwhile runs on this thread while the request is in flight; typing() sleeps 300 ms before
    // its keys, so they arrive during the request.
    if (meanwhile)
        meanwhile();
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    phone.join();
    return status;
}

// cookie is a whole header line without its line break, which is added here. Content-Length is the
// body's byte count: "name=Eierlik%C3%B6r&factor=2" gives 28, and an empty form gives 0.
QByteArray formRequest(const QByteArray &target, const QByteArray &cookie, const QByteArray &form)
{
    return "POST " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + cookie +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(form.size()) + "\r\n\r\n" + form;
}

// Whether a server answers there. A connection alone tells nothing: a port just let go may be
// handed to the asking socket itself, which then talks to itself.
bool answers(const QUrl &at)
{
    return ask(at, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").startsWith("HTTP/");
}

// t is built from withRecipe(dir), so the recipe is stored before the program starts; dir must
// stay declared before t.
class ServeButton : public ::testing::Test {
protected:
    // The folder with one recipe in it, made before the program takes the folder's lock.
    static QString withRecipe(const TempDataDir &dir)
    {
        RecipeStore store(dir.path());
        store.openData();
        // Two ingredient lines, 2 Eier and 100 g Zucker, which a factor of 2 turns into 4 Eier and
        // 200 g Zucker on the list.
        store.addRecipe(NewRecipe{"2 Eier\r\n100 g Zucker", "Schlagen.", "Eierlikör", "", "1", "000010",
                                  "German", PictureFrom::Nothing, true});
        return dir.path();
    }

    QPushButton *button() { return t.find<QPushButton>(QStringLiteral("ServeButton")); }
    // Null until the button has been clicked once.
    ServeWindow *window() { return t.main().findChild<ServeWindow *>(QStringLiteral("ServeWindow")); }
    QUrl shownAddress()
    {
        return QUrl(window()->findChild<QLabel *>(QStringLiteral("ServeAddressLabel"))->text());
    }
    // Serves from the window; the address shown, on this machine.
    QUrl serveLocally()
    {
        button()->click();
        QUrl local = shownAddress();
        // The shown host is the machine's network address; the test connects through the loopback
        // address and keeps the port and query.
        local.setHost(QStringLiteral("127.0.0.1"));
        return local;
    }
    QPlainTextEdit *shoppingList() { return t.find<QPlainTextEdit>(QStringLiteral("TntMemo3")); }
    QByteArray cookie()
    {
        // The key comes from the shown address, so after a new key this header changes too.
        return "Cookie: saffin_key=" + QUrlQuery(shownAddress()).queryItemValue("key").toLatin1();
    }

    TempDataDir dir;
    TestProgram t{withRecipe(dir)};
};

TEST_F(ServeButton, StartsAndStopsServingWithTheAddressShown)
{
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), QStringLiteral("Phone and tablet"));
    button()->click();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(button()->isChecked());
    const QUrl address = shownAddress();
    // The address must have a dotted numeric host, a port, and a key of exactly 43 characters
    // drawn from letters, digits, '_' and '-'.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://[0-9.]+:[0-9]+/\\?key=[A-Za-z0-9_-]{43}$"))
                    .match(address.toString())
                    .hasMatch())
        << address.toString().toStdString();
    EXPECT_FALSE(window()->findChild<QLabel *>(QStringLiteral("ServeQrCode"))->pixmap().isNull());
    QUrl local = address;
    local.setHost(QStringLiteral("127.0.0.1"));
    // The first visit carries the key in the query and is redirected with 303.
    EXPECT_EQ(
        ask(local, "GET /?" + address.query().toUtf8() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"),
        "HTTP/1.1 303 See Other");

    // A new key: the window shows it, the old one opens nothing.
    const QByteArray oldCookie = cookie();
    window()->findChild<QPushButton *>(QStringLiteral("ServeNewKeyButton"))->click();
    // The window shows the new key at once, so the cookie built from the label differs.
    EXPECT_NE(cookie(), oldCookie);
    EXPECT_EQ(ask(local, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + oldCookie + "\r\n\r\n"),
              "HTTP/1.1 403 Forbidden");

    button()->click(); // stops
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(button()->isChecked());
    // Checks for an HTTP answer rather than a bare connection, for the reason given at answers().
    EXPECT_FALSE(answers(local));
}

TEST_F(ServeButton, APhonesChangeShowsInTheShoppingListTabAtOnce)
{
    button()->click();
    QUrl local = shownAddress();
    local.setHost(QStringLiteral("127.0.0.1"));
    // factor=2 doubles each quantity of the recipe.
    EXPECT_EQ(ask(local, formRequest("/list/add", cookie(), "name=Eierlik%C3%B6r&factor=2")),
              "HTTP/1.1 303 See Other");
    auto *list = t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"));
    ASSERT_NE(list, nullptr);
    // The list may change only after the 303 has arrived, so this polls for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(list->toPlainText().contains(QStringLiteral("4 Eier")), 5000);
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("Eierlikör\n\n4 Eier\n200 g Zucker")));
}

TEST_F(ServeButton, TypingWhileAPhoneChangesTheListLosesNeithersLines)
{
    const QUrl local = serveLocally();
    QPlainTextEdit *list = shoppingList();
    ASSERT_NE(list, nullptr);
    // Milch with Return is a whole line before the phone's change.
    QTest::keyClicks(list, QStringLiteral("Milch"));
    QTest::keyClick(list, Qt::Key_Return);
    // The phone's request reaches the server while the window is busy with the user's keys.
    const auto typing = [list](const QString &keys) {
        return [list, keys] {
            QThread::msleep(300);
            QTest::keyClicks(list, keys);
        };
    };
    EXPECT_EQ(ask(local, formRequest("/list/add", cookie(), "name=Eierlik%C3%B6r&factor=2"), typing("Brot")),
              "HTTP/1.1 303 See Other");
    QTest::keyClicks(list, QStringLiteral("Salz"));
    // The block went after the last whole line, not into "Brot", which was being typed.
    EXPECT_EQ(list->toPlainText(), QStringLiteral("Milch\n--------\n\nEierlikör\n\n4 Eier\n200 g Zucker"
                                                  "\n\n\n\nBrotSalz"));
    const auto fileText = [this] {
        return decodeWithByteOrderMark(*readFileIfExists(dir.path() + QStringLiteral("EList.dat")));
    };
    // The list file in the data folder follows each change: decoded by its byte order mark, it
    // equals the editor's text with CRLF line breaks.
    EXPECT_EQ(fileText(), withCrLfBreaks(list->toPlainText()));

    // Ticked lines go while the user types further down.
    EXPECT_EQ(ask(local, formRequest("/list/tick", cookie(), "line=0&text=Milch&ticked=1")),
              "HTTP/1.1 303 See Other");
    EXPECT_EQ(ask(local, formRequest("/list/remove", cookie(), ""), typing("Pfeffer")),
              "HTTP/1.1 303 See Other");
    EXPECT_EQ(list->toPlainText(), QStringLiteral("--------\n\nEierlikör\n\n4 Eier\n200 g Zucker"
                                                  "\n\n\n\nBrotSalzPfeffer"));
    EXPECT_EQ(fileText(), withCrLfBreaks(list->toPlainText()));
}

TEST_F(ServeButton, StoppingUnderLoadNeverMakesTheWindowWait)
{
    button()->click();
    QUrl local = shownAddress();
    local.setHost(QStringLiteral("127.0.0.1"));
    // Devices halfway through their requests, each holding the server's attention.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 6; ++i) {
        // The sockets stay in the vector, open and mid-request, until the test ends.
        auto &socket = *slow.emplace_back(std::make_unique<QTcpSocket>());
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(local.port()));
        ASSERT_TRUE(socket.waitForConnected(3000));
        // The header is never finished with a line break, so each connection stays halfway through
        // its request.
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n" + cookie() + "\r\nX-Slow: ");
        socket.waitForBytesWritten(1000);
    }
    QThread::msleep(200);
    QElapsedTimer stopping;
    stopping.start();
    button()->click(); // stops
    // Stopping must take under 500 ms even with six connections left hanging.
    EXPECT_LT(stopping.elapsed(), 500);
    EXPECT_FALSE(button()->isChecked());
    EXPECT_FALSE(answers(local));
}

TEST_F(ServeButton, PhonesAddingRecipesWhileLinesAreTypedNeverSplitATypedLine)
{
    const QUrl local = serveLocally();
    QPlainTextEdit *list = shoppingList();
    ASSERT_NE(list, nullptr);
    list->setFocus();

    // Four phones add eight recipes each while twenty lines are typed key by key.
    constexpr int kPhones = 4, kAddsEach = 8, kLines = 20;
    const QByteArray request = formRequest("/list/add", cookie(), "name=Eierlik%C3%B6r&factor=2");
    std::atomic<int> added = 0, phonesDone = 0;
    std::vector<std::thread> phones;
    for (int phone = 0; phone < kPhones; ++phone)
        phones.emplace_back([&] {
            for (int i = 0; i < kAddsEach; ++i) {
                if (statusFromPhone(local, request) == "HTTP/1.1 303 See Other")
                    ++added;
                QThread::msleep(15);
            }
            ++phonesDone;
        });
    QStringList typed;
    for (int line = 0; line < kLines; ++line) {
        typed << QStringLiteral("ask line %1 tomatoes and basil").arg(line, 2, 10, QLatin1Char('0'));
        for (const QChar key : typed.last()) {
            QTest::keyClicks(list, QString(key));
            // Events run between keys, so adds land while a line is only half typed.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        const int position = list->textCursor().position();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(list->textCursor().block().text(), typed.last()) << "the cursor stays in the typed line";
        // An add placed before the cursor pushes its position forward, so the check is "not less"
        // rather than "equal".
        EXPECT_GE(list->textCursor().position(), position);
        QTest::keyClick(list, Qt::Key_Return);
    }
    // The phones' requests are answered only while this thread processes events, so it keeps doing
    // so until all of them have finished.
    while (phonesDone < kPhones)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (std::thread &phone : phones)
        phone.join();
    // Runs any change still queued after the last answer.
    QCoreApplication::processEvents();

    // Every one of the 32 requests must have been answered with 303.
    EXPECT_EQ(added.load(), kPhones * kAddsEach);
    const QString text = list->toPlainText();
    EXPECT_EQ(text.count(QStringLiteral("Eierlikör\n\n4 Eier\n200 g Zucker")), kPhones * kAddsEach);
    const QStringList lines = text.split(u'\n');
    for (const QString &line : typed)
        EXPECT_EQ(lines.count(line), 1) << "a whole line: " << line.toStdString();
}

TEST_F(ServeButton, ClosingTheServingWindowStopsServing)
{
    button()->click();
    QUrl local = shownAddress();
    local.setHost(QStringLiteral("127.0.0.1"));
    // Closing the window unchecks the button and stops the server, just like clicking the button
    // again.
    window()->close();
    EXPECT_FALSE(button()->isChecked());
    EXPECT_FALSE(answers(local));
}

} // namespace

#include "core/common/FileIO.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin/CommandLineFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>

namespace {

class ServeCommand : public CommandLineFixture {
protected:
    // The built executable, as a user starts it on a home server, serving this data folder.
    void startServing(QProcess &process, const QStringList &extra = {})
    {
        const QString program = dataDir() + QStringLiteral("saffin");
        if (!QFile::exists(program)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAFFIN_PROGRAM), program));
            writeFileAtomically(dataDir() + QStringLiteral("portable"), "");
            copyLanguages();
        }
        process.setProgram(program);
        process.setArguments(QStringList{QStringLiteral("serve"), QStringLiteral("--address"),
                                         QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                         QStringLiteral("0")} +
                             extra);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 20000)
            process.waitForReadyRead(200);
        m_firstLine = QString::fromUtf8(process.readLine()).trimmed();
    }

    // The status line of a GET of "/" with the key as the address carries it.
    static QByteArray statusWithKey(const QString &openAddress)
    {
        const QUrl url(openAddress);
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        if (!socket.waitForConnected(5000))
            return {};
        socket.write("GET /?" + url.query().toUtf8() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        socket.waitForReadyRead(5000);
        return socket.readLine().trimmed();
    }

    QString m_firstLine;
};

TEST_F(ServeCommand, WrongCommandLinesExitWithTwo)
{
    const QList<QStringList> wrong = {{"serve", "--port"},
                                      {"serve", "--port", "70000"},
                                      {"serve", "--port", "eighty"},
                                      {"serve", "--address", "my-laptop"},
                                      {"serve", "--verbose"}};
    for (const QStringList &arguments : wrong) {
        EXPECT_EQ(run(arguments), ExitUsage) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(m_err.contains(QStringLiteral("saffin serve")));
        EXPECT_TRUE(m_err.contains(QStringLiteral("Usage:")));
    }
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("Serve.key")));
}

TEST_F(ServeCommand, ARunningWindowMakesItExitWithThree)
{
    RecipeStore window(dataDir());
    window.openData();
    EXPECT_EQ(run({QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")}), ExitStoreLocked);
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("Serve.key")));
}

TEST_F(ServeCommand, ServesUntilSigtermHoldingTheLockAndKeepsItsKey)
{
    QProcess serving;
    startServing(serving);
    static const QRegularExpression open(
        QStringLiteral("^Open: (http://127\\.0\\.0\\.1:[0-9]+/\\?key=([A-Za-z0-9_-]{43}))$"));
    const QRegularExpressionMatch first = open.match(m_firstLine);
    ASSERT_TRUE(first.hasMatch()) << m_firstLine.toStdString();
    const QString address = first.captured(1);
    EXPECT_EQ(readWholeFile(dataDir() + QStringLiteral("Serve.key")), first.captured(2).toLatin1() + "\r\n");
    EXPECT_EQ(statusWithKey(address), "HTTP/1.1 303 See Other"); // into the cookie

    // The window, and a second command, find the folder held.
    RecipeStore window(dataDir());
    EXPECT_THROW(window.openData(), StoreLockedError);
    EXPECT_EQ(run({QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")}), ExitStoreLocked);

    serving.terminate(); // SIGTERM
    ASSERT_TRUE(serving.waitForFinished(20000));
    EXPECT_EQ(serving.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(serving.exitCode(), 0);
    EXPECT_TRUE(serving.readAllStandardOutput().contains("Stopped."));

    QProcess again;
    startServing(again);
    EXPECT_TRUE(m_firstLine.endsWith(first.captured(2))); // the household's bookmark still opens it
    again.terminate();
    ASSERT_TRUE(again.waitForFinished(20000));

    QProcess renewed;
    startServing(renewed, {QStringLiteral("--new-key")});
    const QRegularExpressionMatch next = open.match(m_firstLine);
    ASSERT_TRUE(next.hasMatch());
    EXPECT_NE(next.captured(2), first.captured(2));
    const QString oldAddress = next.captured(1).replace(next.captured(2), first.captured(2));
    EXPECT_EQ(statusWithKey(oldAddress), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(statusWithKey(next.captured(1)), "HTTP/1.1 303 See Other");
    ::kill(pid_t(renewed.processId()), SIGINT); // Ctrl+C
    ASSERT_TRUE(renewed.waitForFinished(20000));
    EXPECT_EQ(renewed.exitCode(), 0);
}

TEST_F(ServeCommand, StopsWithinHalfASecondOfCtrlCOrSigterm)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess serving;
        startServing(serving);
        ASSERT_TRUE(m_firstLine.startsWith(QStringLiteral("Open: "))) << m_firstLine.toStdString();
        // A phone's kept-alive connection stays open meanwhile.
        const QUrl url(m_firstLine.mid(6));
        QTcpSocket phone;
        phone.connectToHost(url.host(), quint16(url.port()));
        ASSERT_TRUE(phone.waitForConnected(5000));
        QElapsedTimer stopping;
        stopping.start();
        ::kill(pid_t(serving.processId()), signal);
        ASSERT_TRUE(serving.waitForFinished(5000));
        EXPECT_LT(stopping.elapsed(), 500);
        EXPECT_EQ(serving.exitCode(), 0);
    }
}

} // namespace

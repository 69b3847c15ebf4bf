/*
 * Starts external programs against a KitFolder. The first is a Python SMTP receiver from the
 * scripts folder that writes into a Maildir, whose mail the receive command must turn into a
 * pending recipe. The second is nginx, which must accept the repository's configuration once its
 * root points at the test's exchange folder. Peer owns the receiver process for the test's
 * lifetime, and its constructor waits until the receiver prints READY.
 */
#include "apps/saffin-exchange/ExchangeCommand.h"
#include "core/common/FileIO.h"
#include "tests/apps/saffin-exchange/KitFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSourceDir = QStringLiteral(SAFFIN_SOURCE_DIR);

QString systemPython()
{
    // /usr/bin is searched first; when no python3 is found there, the bare name leaves the lookup
    // to QProcess and PATH.
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return python.isEmpty() ? QStringLiteral("python3") : python;
}

// A port on 127.0.0.1 that nobody listens on right now (QtNetwork is not linked here).
int freePort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back. The socket
    // is then closed so the receiver can bind that port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A Python peer that prints READY once it listens; stopped with the test.
class Peer {
public:
    explicit Peer(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(systemPython(), arguments);
        QByteArray seen;
        // Each wait allows up to 15 s for more output, and merged channels let READY be seen on
        // either stdout or stderr.
        while (!seen.contains("READY") && m_process.waitForReadyRead(15000))
            seen += m_process.readAll();
        if (!seen.contains("READY"))
            ADD_FAILURE() << "peer did not start: " << seen.toStdString();
    }
    ~Peer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

} // namespace

// The development receiver delivers a mail sent over SMTP into a Maildir that receive reads.
TEST(Serving, MailsSentToTheDevelopmentReceiverArriveAsPendingRecipes)
{
    KitFolder kit;
    ASSERT_EQ(kit.run(QStringLiteral("init")), ExitOk);
    // The Maildir and the message file sit beside the exchange folder, inside the same temporary
    // folder, so they go away with it.
    const QString maildir = kit.exchange() + QStringLiteral("-mail");
    const int port = freePort();
    Peer receiver({kSourceDir + QStringLiteral("/scripts/maildir-receiver.py"), QStringLiteral("--port"),
                   QString::number(port), QStringLiteral("--maildir"), maildir});

    const QString message = maildir + QStringLiteral("-message.eml");
    writeFileAtomically(message, uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    QProcess send;
    // Python's smtplib logs in and sends the file's bytes unchanged to the receiver's port.
    send.start(systemPython(),
               {QStringLiteral("-c"),
                QStringLiteral("import smtplib, sys\n"
                               "with smtplib.SMTP('127.0.0.1', int(sys.argv[1])) as s:\n"
                               "    s.login('saffin01', 'uploadmailbox0000000')\n"
                               "    s.sendmail('upload@saffin.invalid', ['recipes@saffin.invalid'],"
                               " open(sys.argv[2], 'rb').read())\n"),
                QString::number(port), message});
    ASSERT_TRUE(send.waitForFinished(15000));
    ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();

    ASSERT_EQ(kit.run(QStringLiteral("receive"), {maildir}), ExitOk) << kit.err.toStdString();
    // Pending lists the one received upload as id 1, and its output names the recipe.
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(kit.out.contains(QStringLiteral("Bratkartoffeln")));
}

// The repository's nginx configuration is valid for the nginx at hand (skipped without nginx).
TEST(Serving, TheNginxConfigurationPassesNginxCheck)
{
    // The search covers the application locations, every PATH entry and /usr/sbin, where nginx
    // often lives outside PATH.
    const QString nginx = QStandardPaths::findExecutable(
        QStringLiteral("nginx"), QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation) +
                                     qEnvironmentVariable("PATH").split(QLatin1Char(':')) +
                                     QStringList{QStringLiteral("/usr/sbin")});
    if (nginx.isEmpty())
        GTEST_SKIP() << "nginx is not installed";
    KitFolder kit;
    ASSERT_EQ(kit.run(QStringLiteral("init")), ExitOk);
    QByteArray config = readWholeFile(kSourceDir + QStringLiteral("/server/nginx-exchange.conf"));
    ASSERT_TRUE(config.contains("root /srv/saffin-exchange;"));
    // The assertion above makes sure this replacement happens, so nginx checks a root that exists.
    config.replace("root /srv/saffin-exchange;", "root " + QFile::encodeName(kit.exchange()) + ';');
    const QString path = kit.exchange() + QStringLiteral("-nginx.conf");
    writeFileAtomically(path, config);

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    // nginx -t only tests the given configuration and exits non-zero with its messages when the
    // configuration is invalid.
    check.start(nginx, {QStringLiteral("-t"), QStringLiteral("-c"), path});
    ASSERT_TRUE(check.waitForFinished(15000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

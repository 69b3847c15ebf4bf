#include "tests/ui/online/OnlinePeers.h"

#include "core/common/TextLines.h"
#include "tests/support/PortReportingPeer.h"
#include "tests/support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

namespace {

QString fixture(const char *name)
{
    // The source directory macro must be a string literal joined at compile time, so fixtures are
    // found whatever the working directory.
    return QStringLiteral(SAFFIN_SOURCE_DIR "/tests/ui/online/fixtures/") + name;
}

void stop(QProcess &process)
{
    // Skips processes that never started or already exited; otherwise it kills and waits up to 5 s
    // so the child is gone before its owner's folder is removed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

QString pythonProgram()
{
    // Only /usr/bin is searched; when python3 is not there, the bare name is returned and QProcess
    // resolves it through PATH.
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

int freePort()
{
    // Port 0 lets the system choose, and the server closes when it leaves scope, so the returned
    // port is unbound again.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    return server.serverPort();
}

ScriptPeer::ScriptPeer(const QString &script, int port, const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(pythonProgram(),
                    QStringList{QStringLiteral(SAFFIN_SOURCE_DIR "/scripts/") + script} + arguments);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("cannot start " + script.toStdString());
    // Up to 150 rounds, each a connect of at most 100 ms plus a 100 ms wait, which is about 30 s
    // in all. That wait also ends the loop early if the script exits, while a successful
    // connection returns at once.
    for (int attempt = 0; attempt < 150; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (probe.waitForConnected(100))
            return;
        if (m_process.waitForFinished(100))
            break;
    }
    // Output is read before stop so the exception can show what the script printed.
    const QByteArray seen = output();
    stop(m_process);
    throw std::runtime_error(script.toStdString() + " did not start listening: " + seen.toStdString());
}

ScriptPeer::~ScriptPeer()
{
    stop(m_process);
}

QByteArray ScriptPeer::output()
{
    // Appends to m_output because readAll drains the process buffer, so repeated calls still
    // return everything printed so far.
    m_output += m_process.readAll();
    return m_output;
}

ExchangeServer::ExchangeServer(int failures, const QString &failMatch)
{
    // An empty failMatch is passed as --fail-match= with nothing after it.
    start({QStringLiteral("--fail"), QString::number(failures), QStringLiteral("--fail-match=") + failMatch});
}

ExchangeServer::ExchangeServer(const Trouble &trouble)
{
    start({QStringLiteral("--stall-match=") + trouble.stall, QStringLiteral("--slow-match=") + trouble.slow,
           QStringLiteral("--slow-seconds"), QString::number(trouble.slowSeconds)});
}

void ExchangeServer::start(const QStringList &options)
{
    // The served www folder and requests.log sit side by side in m_dir. The port returned by
    // startPortReportingPeer becomes m_port, which root builds on.
    QDir().mkpath(m_dir.filePath(QStringLiteral("www")));
    m_port =
        startPortReportingPeer(m_process, pythonProgram(),
                               QStringList{fixture("exchange_server.py"), QStringLiteral("--directory"),
                                           m_dir.filePath(QStringLiteral("www")), QStringLiteral("--log"),
                                           m_dir.filePath(QStringLiteral("requests.log"))} +
                                   options,
                               "exchange server");
}

ExchangeServer::~ExchangeServer()
{
    stop(m_process);
}

QString ExchangeServer::root() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void ExchangeServer::put(const QString &path, const QByteArray &bytes)
{
    const QString full = m_dir.filePath(QStringLiteral("www/") + path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    // Truncate replaces an earlier file at the same path, and a short write counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture file");
}

void ExchangeServer::remove(const QString &path)
{
    // The result of QFile::remove is ignored, so removing an absent path does nothing.
    QFile::remove(m_dir.filePath(QStringLiteral("www/") + path));
}

QList<QJsonObject> ExchangeServer::requests() const
{
    QList<QJsonObject> result;
    QFile log(m_dir.filePath(QStringLiteral("requests.log")));
    // A missing log yields an empty list. Splitting on newlines leaves an empty last piece after
    // the final newline, which the isEmpty check skips.
    if (!log.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray &line : log.readAll().split('\n'))
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    return result;
}

QStringList ExchangeServer::paths() const
{
    QStringList result;
    for (const QJsonObject &request : requests())
        result.append(request.value(QStringLiteral("path")).toString());
    return result;
}

// The port is picked by freePort before the process starts and passed with --port, unlike
// ExchangeServer, which takes its port from startPortReportingPeer.
MailSink::MailSink(const QString &refusal) : m_port(freePort())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(pythonProgram(),
                    {fixture("mail_sink.py"), QStringLiteral("--port"), QString::number(m_port),
                     QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--refuse=") + refusal});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("mail sink did not start");
    QByteArray seen;
    // Merged output is gathered across reads until READY appears, since it may arrive in pieces.
    // Fifteen seconds of silence or the process exiting ends the loop and throws with what was
    // seen.
    while (m_process.waitForReadyRead(15000)) {
        seen += m_process.readAll();
        if (seen.contains("READY"))
            return;
    }
    throw std::runtime_error("mail sink did not start: " + seen.toStdString());
}

MailSink::~MailSink()
{
    stop(m_process);
}

int MailSink::mailCount() const
{
    // mail(n) and attachment(n, ...) read mail-n.json and mail-n-fileName from this same folder
    // and return empty values when the file is absent.
    return int(QDir(m_dir.path()).entryList({QStringLiteral("mail-*.json")}, QDir::Files).size());
}

QJsonObject MailSink::mail(int n) const
{
    QFile file(m_dir.filePath(QStringLiteral("mail-%1.json").arg(n)));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QByteArray MailSink::attachment(int n, const QString &fileName) const
{
    QFile file(m_dir.filePath(QStringLiteral("mail-%1-%2").arg(n).arg(fileName)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestPackage makePackage(const QList<TestRecipe> &recipes)
{
    TestPackage package;
    QList<QByteArray> lines;
    auto num = [](qint64 v) { return QByteArray::number(v); };
    for (const TestRecipe &r : recipes) {
        // Offsets are positions in the growing data blob, in the order preparation, ingredients,
        // picture. With the default texts the first record has preparation at 0 (8 bytes) and
        // ingredients at 8 (5 bytes), and a second record without picture starts at 13.
        const qint64 preparationOffset = package.data.size();
        package.data += r.preparation;
        const qint64 ingredientsOffset = package.data.size();
        package.data += r.ingredients;
        const qint64 pictureOffset = package.data.size();
        package.data += r.picture;
        const bool picture = !r.picture.isEmpty();
        // Eighteen index lines per record. The picture size is written as size / 256 and size %
        // 256, so 1000 bytes give 3 and 232, and a record without picture writes -1 in all three
        // picture fields.
        lines += QList<QByteArray>{r.name,
                                   r.author,
                                   r.dimension,
                                   r.categories,
                                   r.language,
                                   "False",
                                   "",
                                   num(preparationOffset),
                                   num(r.preparation.size()),
                                   num(ingredientsOffset),
                                   num(r.ingredients.size()),
                                   picture ? num(pictureOffset) : "-1",
                                   picture ? num(r.picture.size() / 256) : "-1",
                                   picture ? num(r.picture.size() % 256) : "-1",
                                   "-1",
                                   "-1",
                                   "False",
                                   "False"};
    }
    package.index = joinLinesCrLf(lines);
    return package;
}

QByteArray catalogueText(const QList<QList<QByteArray>> &entries)
{
    QList<QByteArray> lines;
    for (const QList<QByteArray> &entry : entries)
        lines += entry;
    // Entries are flattened, so each entry's fields become consecutive CRLF-joined lines with no
    // separator between entries.
    return joinLinesCrLf(lines);
}

Platform exchangePlatform(const QString &dataDir, const QString &serverRoot, int smtpPort)
{
    // Starts from the test program's platform for dataDir and replaces only the server root and
    // the SMTP settings.
    Platform p = TestProgram::platformFor(dataDir);
    p.serverRoot = serverRoot;
    p.smtp = {QStringLiteral("127.0.0.1"),
              smtpPort,
              QStringLiteral("saffin01"),
              QStringLiteral("uploadmailbox0000000"),
              QStringLiteral("upload@saffin.invalid"),
              QStringLiteral("recipes@saffin.invalid")};
    return p;
}

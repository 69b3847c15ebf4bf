#include "tests/support/ImportServer.h"

#include "common/FileIO.h"

#include <stdexcept>

ImportServer::ImportServer()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral(SAFFIN_SOURCE_DIR "/tests/support/import_server.py"),
                     QStringLiteral("--directory"), m_dir.path()});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("import server did not start");
    QByteArray seen;
    while (m_process.waitForReadyRead(15000)) {
        seen += m_process.readAll();
        const qsizetype at = seen.indexOf("PORT ");
        const qsizetype end = at < 0 ? -1 : seen.indexOf('\n', at);
        if (end > 0) {
            m_port = seen.mid(at + 5, end - at - 5).trimmed().toInt();
            return;
        }
    }
    m_process.kill();
    m_process.waitForFinished(5000);
    throw std::runtime_error("import server did not report its port: " + seen.toStdString());
}

ImportServer::~ImportServer()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString ImportServer::address(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
}

void ImportServer::put(const QString &name, const QByteArray &bytes)
{
    writeFileAtomically(m_dir.filePath(name), bytes);
}

QByteArray importFixture(const QString &name)
{
    return readWholeFile(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/interchange/fixtures/") + name);
}

/*
 * Runs import_server.py under python3, serving a fresh temporary directory, and learns its port
 * from the "PORT <n>" line the script prints. put writes files there for the server to hand out,
 * and loggedRequests reads the server's requests.log from the same directory.
 */
#include "tests/support/ImportServer.h"

#include "core/common/FileIO.h"
#include "tests/support/PortReportingPeer.h"

#include <stdexcept>

// m_port's initializer uses m_dir and m_process; this works only because both are declared before
// m_port. The constructor throws when the script never reports a port.
ImportServer::ImportServer()
    : m_port(startPortReportingPeer(m_process, QStringLiteral("python3"),
                                    {QStringLiteral(SAFFIN_SOURCE_DIR "/tests/support/import_server.py"),
                                     QStringLiteral("--directory"), m_dir.path()},
                                    "import server"))
{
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

QByteArray ImportServer::loggedRequests() const
{
    // Before any request is logged there is no file, and the result is empty.
    return readFileIfExists(m_dir.filePath(QStringLiteral("requests.log"))).value_or(QByteArray());
}

QByteArray importFixture(const QString &name)
{
    return readWholeFile(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/") + name);
}

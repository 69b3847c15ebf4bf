#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <stdexcept>
#include <string>

// Starts a local test server, a script that prints "PORT <n>" once it listens, and returns that
// port. Throws with what it printed when it gets no further; the process is then stopped.
inline int startPortReportingPeer(QProcess &process, const QString &program, const QStringList &arguments,
                                  const std::string &what)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        throw std::runtime_error(what + " did not start");
    QByteArray seen;
    while (process.waitForReadyRead(15000)) {
        seen += process.readAll();
        const qsizetype at = seen.indexOf("PORT ");
        const qsizetype end = at < 0 ? -1 : seen.indexOf('\n', at);
        if (end > 0)
            return seen.mid(at + 5, end - at - 5).trimmed().toInt();
    }
    process.kill();
    process.waitForFinished(5000);
    throw std::runtime_error(what + " did not report its port: " + seen.toStdString());
}

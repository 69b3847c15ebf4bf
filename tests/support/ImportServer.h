#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The recipe pages of the import tests, served on 127.0.0.1 by tests/support/import_server.py.
class ImportServer {
public:
    ImportServer();
    ~ImportServer();

    QString address(const QString &path) const; // "http://127.0.0.1:<port>/" + path
    void put(const QString &name, const QByteArray &bytes);
    QByteArray loggedRequests() const; // the paths asked under /logged/, one a line

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A file of the import readers' test fixtures.
QByteArray importFixture(const QString &name);

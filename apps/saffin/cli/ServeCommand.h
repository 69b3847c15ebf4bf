#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// "saffin serve [--address ADDRESS] [--port PORT] [--new-key]".
struct ServeRequest {
    QString address = QStringLiteral("0.0.0.0"); // every address of the machine
    quint16 port = 8770;
    bool newKey = false;
};

// Nothing, with the problem set, for a wrong command line.
std::optional<ServeRequest> parseServe(const QStringList &arguments, QString &problem);

// Serves the data folder to the household's devices until SIGINT or SIGTERM, holding the folder's
// lock all the while. The first line on out is "Open: http://HOST:PORT/?key=KEY", then its QR code.
int runServe(const ServeRequest &request, const QString &dataDir, const QString &languageDir,
             QTextStream &out, QTextStream &err);

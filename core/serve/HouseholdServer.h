#pragma once

#include "core/common/Language.h"
#include "core/serve/HouseholdList.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

// Serves the data folder's collection to the household's phones and tablets: the pages, the
// pictures and the shopping list, behind the household's key. Requests are answered on threads of
// its own, never on the thread that made the server, so a slow phone never holds up a window.
class HouseholdServer : public QObject {
    Q_OBJECT
public:
    // Both folders end with '/'.
    HouseholdServer(QString dataDir, QString languageDir, QObject *parent = nullptr);
    ~HouseholdServer() override; // stops serving

    // Listens on the address ("0.0.0.0" for every one of the machine's) and port (0: a free one);
    // returns the port. Takes the key from "Serve.key", made on first use. Throws Error.
    quint16 start(const QString &address, quint16 port);
    // Stops listening at once and never waits: the requests under way are answered on the server's
    // own threads, their changes of the list reaching the keeper through this thread's events. The
    // server is destroyed only once they are answered.
    void stop();
    bool isServing() const;
    quint16 port() const;

    QByteArray key() const;
    QByteArray renewKey(); // the old key opens nothing from now on; throws Error

    // The language of the pages ("English", "German": the name of a language file).
    void setLanguage(const QString &languageName);
    // How long the server waits for each part of a request before it gives up on the connection, in
    // whole seconds (rounded up); 5 s unless set. From the next start on.
    void setReadTimeout(std::chrono::milliseconds timeout);
    // How long a whole request, its head and body, may take to come in; 10 s unless set, and its
    // first line no more than 2 s. From the next start on.
    void setRequestTimeLimit(std::chrono::milliseconds limit);

    // The pages' changes of the shopping list are applied by the keeper, on the thread that made
    // the server (also while it stops); without one they go to "EList.dat" directly.
    void setListKeeper(HouseholdList::Keeper keeper);

    // "http://HOST:PORT/?key=KEY".
    static QString openAddress(const QString &host, quint16 port, const QByteArray &key);

Q_SIGNALS:
    // The shopping list's file was changed by a page; emitted on a server thread.
    void listChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

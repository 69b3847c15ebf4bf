/*
 * Parses and carries out "saffin serve". parseServe checks each option and its value. runServe
 * makes sure the data folder exists and takes its lock. While holding it, it starts a
 * HouseholdServer, prints its address with a QR code and blocks until SIGINT or SIGTERM arrives,
 * then stops the server. StopSignals blocks those signals before the server starts, so the
 * server's threads leave them to the waiting thread.
 */
#include "apps/saffin/cli/ServeCommand.h"

#include "apps/saffin/cli/SavedSettings.h"
#include "apps/saffin/cli/StoreLock.h"
#include "core/serve/HomeAddress.h"
#include "core/serve/HouseholdServer.h"
#include "core/serve/QrCode.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QTextStream>

#include <csignal>
#include <pthread.h>

namespace {

// SIGINT and SIGTERM wait for sigwait instead of ending the process, in every thread started while
// this lives; the old mask comes back at its end.
class StopSignals {
public:
    StopSignals()
    {
        sigemptyset(&m_stop);
        sigaddset(&m_stop, SIGINT);
        sigaddset(&m_stop, SIGTERM);
        // The previous mask is saved in m_before so the destructor can put it back exactly.
        pthread_sigmask(SIG_BLOCK, &m_stop, &m_before);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

    int wait() const
    {
        int signal = 0;
        // Blocks the calling thread until one of the two signals is pending and returns its
        // number.
        sigwait(&m_stop, &signal);
        return signal;
    }

private:
    sigset_t m_stop{}, m_before{};
};

} // namespace

std::optional<ServeRequest> parseServe(const QStringList &arguments, QString &problem)
{
    ServeRequest request;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // --new-key takes no value; every other argument must be --address or --port followed by
        // its value, and a repeated option keeps the last value.
        if (argument == QLatin1String("--new-key")) {
            request.newKey = true;
            continue;
        }
        if (argument != QLatin1String("--address") && argument != QLatin1String("--port")) {
            problem = QCoreApplication::translate("ServeCommand", "saffin serve: unknown argument \"%1\".")
                          .arg(argument);
            return std::nullopt;
        }
        if (++i == arguments.size()) {
            problem =
                QCoreApplication::translate("ServeCommand", "saffin serve: %1 needs a value.").arg(argument);
            return std::nullopt;
        }
        const QString &value = arguments[i];
        if (argument == QLatin1String("--address")) {
            // A null QHostAddress means the text does not parse as an IPv4 or IPv6 address, so
            // host names are refused.
            if (QHostAddress(value).isNull()) {
                problem =
                    QCoreApplication::translate("ServeCommand", "saffin serve: \"%1\" is no IP address.")
                        .arg(value);
                return std::nullopt;
            }
            request.address = value;
        } else {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            // toUInt fails on signs and non-digits; the bound keeps the cast to quint16 lossless,
            // so "70000" is refused rather than wrapped.
            if (!ok || port > 65535) {
                problem = QCoreApplication::translate("ServeCommand",
                                                      "saffin serve: \"%1\" is no port number (0 to 65535).")
                              .arg(value);
                return std::nullopt;
            }
            request.port = quint16(port);
        }
    }
    return request;
}

int runServe(const ServeRequest &request, const QString &dataDir, const QString &languageDir,
             QTextStream &out, QTextStream &err)
{
    // The folder is created first so the lock can be taken in a data folder that does not exist
    // yet; this RecipeStore is used only for its lock.
    QDir().mkpath(dataDir);
    RecipeStore lock(dataDir);
    return runUnderStoreLock(lock, err, [&] {
        const StopSignals stopSignals; // before the server's threads start, so they inherit it
        HouseholdServer server(dataDir, languageDir);
        server.setLanguage(readSavedSettings(dataDir).language);
        if (request.newKey)
            server.renewKey();
        // The returned port is the one the server listens on, and it is what the printed address
        // carries.
        const quint16 port = server.start(request.address, request.port);
        const QString address =
            HouseholdServer::openAddress(homeAddressFor(request.address), port, server.key());
        out << "Open: " << address << '\n'
            << terminalDrawing(makeQrCode(address.toUtf8()))
            << QCoreApplication::translate("ServeCommand", "Serving the cookbook in %1. Ctrl+C stops.")
                   .arg(QDir::toNativeSeparators(dataDir))
            << '\n';
        // Flushed before blocking, otherwise the address could stay in the buffer while the
        // process waits for a signal.
        out.flush();
        stopSignals.wait();
        // stopSignals is declared before server, so the old signal mask comes back only after the
        // server is destroyed.
        server.stop();
        out << QCoreApplication::translate("ServeCommand", "Stopped.") << '\n';
    });
}

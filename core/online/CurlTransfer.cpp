/*
 * Runs one prepared libcurl easy handle to completion on the calling thread through the multi
 * interface. Between short waits it looks at a stop request, a stall limit and a deadline. Socket
 * callbacks keep a list of the handle's open sockets so a stop can shut them down. Any failure is
 * gathered into a TransferFailure with its kind, code, server and library text, and plainFailure
 * turns that into a sentence from TransferWords.
 */
#include "core/online/CurlTransfer.h"

#include "core/common/Error.h"
#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"

#include <QCoreApplication>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// How long a server may stay silent before a stop that lets the current piece finish cuts it off.
constexpr auto kSilenceBeforeStop = std::chrono::milliseconds(1000);
// The longest wait between two looks at the stop request and the stall limit.
constexpr int kPollMs = 50;

Error cannotStart()
{
    return Error(QCoreApplication::translate("CurlTransfer", "The network library could not be started."));
}

// Stall detection compares this sum between loop passes, so a byte moving in either direction
// counts as progress.
curl_off_t bytesMoved(CURL *curl)
{
    curl_off_t down = 0, up = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &up);
    return down + up;
}

QString serverOf(CURL *curl)
{
    char *address = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &address);
    return serverOfAddress(QString::fromUtf8(address ? address : ""));
}

} // namespace

CurlTransfer::CurlTransfer()
{
    // Global initialisation runs once per process and its result is remembered, so if it failed,
    // every later construction throws as well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw cannotStart();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw cannotStart();
    // The open and close callbacks keep m_sockets equal to the sockets the handle holds; the close
    // callback must also close the socket itself.
    curl_sockopt_callback opened = [](void *transfer, curl_socket_t socket, curlsocktype) {
        static_cast<CurlTransfer *>(transfer)->m_sockets.append(socket);
        return int(CURL_SOCKOPT_OK);
    };
    curl_closesocket_callback closed = [](void *transfer, curl_socket_t socket) {
        static_cast<CurlTransfer *>(transfer)->m_sockets.removeOne(socket);
        return close(socket);
    };
    curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, opened);
    curl_easy_setopt(m_curl, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETFUNCTION, closed);
    curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETDATA, this);
    // Keeps libcurl from using signals, which matters because the transfer runs on a thread of its
    // own choosing.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorText);
}

CurlTransfer::~CurlTransfer()
{
    curl_easy_cleanup(m_curl);
}

void CurlTransfer::cutSockets()
{
    for (const int socket : std::as_const(m_sockets))
        shutdown(socket, SHUT_RDWR);
}

std::optional<TransferFailure> CurlTransfer::run(const TransferStop *stop, long stallSeconds,
                                                 Deadline deadline)
{
    // Clears the error buffer so a message left from an earlier run on this handle is not reported
    // for this one.
    m_errorText[0] = '\0';
    // The multi interface lets this thread look at the stop request and the clock between short
    // waits, also while the library waits for a connection or a greeting.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), m_curl) != CURLM_OK) {
        TransferFailure failure;
        failure.code = CURLE_OUT_OF_MEMORY;
        failure.libraryText = QString::fromUtf8(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        return failure;
    }
    const auto stallTime = std::chrono::seconds(stallSeconds);
    std::optional<TransferFailure::Kind> ended;
    CURLcode result = CURLE_OK;
    curl_off_t moved = 0;
    Clock::time_point lastByte = Clock::now();
    for (;;) {
        int running = 0;
        // A failure of the multi interface itself is reported as out of memory, with kind Other.
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        // When nothing is running, the finished transfer's own result comes from its CURLMSG_DONE
        // message.
        if (!running) {
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (const curl_off_t bytes = bytesMoved(m_curl); bytes != moved) {
            moved = bytes;
            lastByte = now;
        }
        // An immediate stop ends at once. A stop that lets the current piece finish waits until
        // the server has been silent for a second, so a reply still arriving gets to complete.
        // Because this check comes before the stall and deadline checks, a requested stop is
        // reported as Cancelled.
        if (stop && stop->requested() && (!stop->finishCurrent() || now - lastByte >= kSilenceBeforeStop)) {
            ended = TransferFailure::Cancelled;
            // Shuts down both directions of every socket the handle still holds before it leaves
            // the loop.
            cutSockets();
            break;
        }
        // With stallSeconds 30, thirty seconds without any change in bytes moved end the run as
        // Stalled.
        if (now - lastByte >= stallTime) {
            ended = TransferFailure::Stalled;
            break;
        }
        if (now >= deadline) {
            ended = TransferFailure::Deadline;
            break;
        }
        // Waits at most 50 ms, or less if there is socket activity, so a stop or a limit is
        // noticed within about that time.
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    // Detaching the handle lets the same easy handle run again, while the multi handle is freed by
    // its unique_ptr.
    curl_multi_remove_handle(multi.get(), m_curl);
    if (!ended && result == CURLE_OK)
        return std::nullopt;

    TransferFailure failure;
    failure.kind = ended                                ? *ended
                   : result == CURLE_FILESIZE_EXCEEDED  ? TransferFailure::TooLarge
                   : result == CURLE_TOO_MANY_REDIRECTS ? TransferFailure::TooManyRedirects
                                                        : TransferFailure::Other;
    // Stalls and deadlines are given the timeout code, so plainFailure words them as a timeout.
    // Other kinds keep libcurl's own result.
    failure.code = ended == TransferFailure::Stalled || ended == TransferFailure::Deadline
                       ? CURLE_OPERATION_TIMEDOUT
                       : result;
    curl_off_t connectTime = 0;
    curl_easy_getinfo(m_curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    // A connect time of zero means no connection was ever made. plainFailure uses this to tell "no
    // connection in time" from "no answer".
    failure.connected = connectTime != 0;
    failure.server = serverOf(m_curl);
    failure.libraryText = m_errorText[0] ? QString::fromUtf8(m_errorText)
                                         : QString::fromUtf8(curl_easy_strerror(CURLcode(failure.code)));
    return failure;
}

QString serverOfAddress(const QString &address)
{
    const QUrl url(address);
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

QString plainFailure(const TransferFailure &failure, const TransferWords &words, const TransferLimits &limits,
                     const QByteArray &serverReply)
{
    const QString &server = failure.server;
    // A reply of class 4 or 5 is the mail server saying no, in its own words.
    const bool refusal = serverReply.size() >= 3 && (serverReply[0] == '4' || serverReply[0] == '5');
    switch (CURLcode(failure.code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
        // The stored server may carry a port. Prefixing "//" makes QUrl read it as an authority,
        // so "host:587" yields just "host".
        return words.unknownHost.arg(QUrl(QStringLiteral("//") + server).host());
    case CURLE_COULDNT_CONNECT:
        return words.noConnection.arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        // The connect limit is named only when one was set; otherwise the message is plain "no
        // connection".
        if (!failure.connected)
            return limits.connectSeconds > 0 ? words.noConnectionInTime.arg(server).arg(limits.connectSeconds)
                                             : words.noConnection.arg(server);
        return words.noAnswer.arg(server).arg(limits.stallSeconds);
    case CURLE_LOGIN_DENIED:
        return words.loginRefused.arg(server);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return words.secureFailed.arg(server);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
        // For a broken exchange, a 4xx or 5xx reply from the server explains more than the
        // transport error does, so it is shown instead.
        if (refusal)
            return words.mailRefused.arg(QString::fromUtf8(serverReply.trimmed()));
        return words.brokeOff.arg(server);
    default:
        if (refusal)
            return words.mailRefused.arg(QString::fromUtf8(serverReply.trimmed()));
        return failure.libraryText;
    }
}

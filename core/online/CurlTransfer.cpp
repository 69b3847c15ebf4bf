#include "core/online/CurlTransfer.h"

#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"

#include <QUrl>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// How long a server may stay silent before a stop that lets the current piece finish cuts it off.
constexpr auto kSilenceBeforeStop = std::chrono::milliseconds(1000);
// The longest wait between two looks at the stop request.
constexpr int kPollMs = 50;

curl_off_t bytesMoved(CURL *curl)
{
    curl_off_t down = 0, up = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &up);
    return down + up;
}

} // namespace

OpenSockets::OpenSockets(CURL *curl)
{
    curl_sockopt_callback opened = [](void *sockets, curl_socket_t socket, curlsocktype) {
        static_cast<OpenSockets *>(sockets)->m_sockets.append(socket);
        return int(CURL_SOCKOPT_OK);
    };
    curl_closesocket_callback closed = [](void *sockets, curl_socket_t socket) {
        static_cast<OpenSockets *>(sockets)->m_sockets.removeOne(socket);
        return close(socket);
    };
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, opened);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closed);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
}

void OpenSockets::cut()
{
    for (const int socket : std::as_const(m_sockets))
        shutdown(socket, SHUT_RDWR);
}

int performTransfer(CURL *curl, const TransferStop *stop, OpenSockets *sockets)
{
    if (!stop)
        return curl_easy_perform(curl);
    // The multi interface lets this thread look at the stop request between short waits, also
    // while the library waits for a connection or a greeting.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    curl_off_t moved = 0;
    Clock::time_point lastByte = Clock::now();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            break;
        }
        if (const curl_off_t now = bytesMoved(curl); now != moved) {
            moved = now;
            lastByte = Clock::now();
        }
        if (stop->requested() && (!stop->finishCurrent() || Clock::now() - lastByte >= kSilenceBeforeStop)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            if (sockets)
                sockets->cut();
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

QString serverOfAddress(const QString &address)
{
    const QUrl url(address);
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

QString serverOf(CURL *curl)
{
    char *address = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &address);
    return serverOfAddress(QString::fromUtf8(address ? address : ""));
}

QString plainFailure(CURL *curl, int result, const char *libraryText, const TransferWords &words,
                     const TransferLimits &limits, const QByteArray &serverReply)
{
    const QString server = serverOf(curl);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    // A reply of class 4 or 5 is the mail server saying no, in its own words.
    const bool refusal = serverReply.size() >= 3 && (serverReply[0] == '4' || serverReply[0] == '5');
    switch (CURLcode(result)) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return words.unknownHost.arg(QUrl(QStringLiteral("//") + server).host());
    case CURLE_COULDNT_CONNECT:
        return words.noConnection.arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        if (connectTime == 0)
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
        if (refusal)
            return words.mailRefused.arg(QString::fromUtf8(serverReply.trimmed()));
        return words.brokeOff.arg(server);
    default:
        if (refusal)
            return words.mailRefused.arg(QString::fromUtf8(serverReply.trimmed()));
        return libraryText && *libraryText ? QString::fromUtf8(libraryText)
                                           : QString::fromUtf8(curl_easy_strerror(CURLcode(result)));
    }
}

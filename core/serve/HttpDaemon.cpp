/*
 * Connects libmicrohttpd to the household's handlers: the library calls the static callbacks on
 * its pool threads, with this daemon as their context. A request's first line creates a
 * PendingRequest. Then access is called once with the head, which readHead checks and admits or
 * refuses, once for each body piece, and a last time with nothing to upload, when the form is
 * read, answered and sent. RequestTimeLimit is told when each connection opens and closes, and
 * when each request's first line arrives, is being answered and ends. On destruction the daemon
 * stops listening, waits up to the idle time for answers under way, and only then stops the
 * library.
 */
#include "core/serve/HttpDaemon.h"

#include "core/common/Error.h"
#include "core/serve/ListeningSocket.h"
#include "core/serve/RequestTimeLimit.h"

#include <QCoreApplication>

#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

using Fields = HttpRequest::Fields;

// Appends every pair in the library's order, repeated keys kept. A key without a value, as "?a",
// gets a null QByteArray. MHD_YES keeps the iteration going over all values.
MHD_Result collect(void *into, MHD_ValueKind, const char *key, size_t keySize, const char *value,
                   size_t valueSize)
{
    static_cast<Fields *>(into)->append({QByteArray(key, qsizetype(keySize)),
                                         value ? QByteArray(value, qsizetype(valueSize)) : QByteArray()});
    return MHD_YES;
}

// A form's fields come in pieces: a piece at offset 0 starts a field, the others continue it.
MHD_Result collectFormPiece(void *into, MHD_ValueKind, const char *key, const char *, const char *,
                            const char *, const char *data, uint64_t offset, size_t size)
{
    auto &fields = *static_cast<Fields *>(into);
    // The isEmpty test keeps last() safe should a continuing piece come before any field was
    // started.
    if (offset == 0 || fields.isEmpty())
        fields.append({QByteArray(key), QByteArray()});
    fields.last().second.append(data, qsizetype(size));
    return MHD_YES;
}

// Returns the client's address as numeric text, or an empty string when the library has none or
// getnameinfo fails. The sockaddr length is chosen from the family: IPv6 gets sockaddr_in6's size,
// any other family sockaddr_in's.
QString numericAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char host[NI_MAXHOST];
    if (!info || !info->client_addr ||
        ::getnameinfo(info->client_addr,
                      info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in),
                      host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return QString::fromLatin1(host);
}

} // namespace

// Lives in the library's per-request pointer from firstLineIn until requestEnded deletes it.
// headRead marks the first access call, which carries only the head.
struct HttpDaemon::PendingRequest {
    QByteArray target; // as sent
    HttpRequest request;
    QByteArray body;
    bool headRead = false;
};

struct HttpDaemon::Callbacks {
    // Runs as the request line is read, before access. The pointer returned becomes the *request
    // that access and requestEnded receive.
    static void *firstLineIn(void *daemon, const char *target, MHD_Connection *connection)
    {
        static_cast<HttpDaemon *>(daemon)->m_requestTimes->firstLineIn(connection);
        return new PendingRequest{QByteArray(target), {}, {}, false};
    }

    static void connectionNotice(void *daemon, MHD_Connection *connection, void **,
                                 MHD_ConnectionNotificationCode code)
    {
        RequestTimeLimit &times = *static_cast<HttpDaemon *>(daemon)->m_requestTimes;
        if (code == MHD_CONNECTION_NOTIFY_CLOSED)
            return times.closed(connection);
        if (const MHD_ConnectionInfo *info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
            times.opened(connection, info->connect_fd);
    }

    // Runs whenever the library is done with a request, answered or not. Nulling the pointer keeps
    // it from being deleted twice.
    static void requestEnded(void *daemon, MHD_Connection *connection, void **request,
                             MHD_RequestTerminationCode)
    {
        delete static_cast<PendingRequest *>(*request);
        *request = nullptr;
        static_cast<HttpDaemon *>(daemon)->m_requestTimes->answered(connection);
    }

    // Nothing may be thrown through the library: a request that fails that way loses its connection.
    static MHD_Result access(void *daemon, MHD_Connection *connection, const char *, const char *method,
                             const char *, const char *upload, size_t *uploadSize, void **request) noexcept
    {
        // Anything thrown by a handler, or by an allocation, becomes MHD_NO.
        try {
            return take(*static_cast<HttpDaemon *>(daemon), connection, method, upload, uploadSize,
                        static_cast<PendingRequest *>(*request));
        } catch (...) {
            return MHD_NO;
        }
    }

    static MHD_Result take(HttpDaemon &daemon, MHD_Connection *connection, const char *method,
                           const char *upload, size_t *uploadSize, PendingRequest *pending)
    {
        // Without a PendingRequest there is nothing to collect into, so the connection is given
        // up.
        if (!pending)
            return MHD_NO;
        if (!pending->headRead) {
            pending->headRead = true;
            pending->request.method = method;
            // Returning MHD_YES whether or not readHead queued a refusal lets the library go on to
            // the body or to the response.
            daemon.readHead(connection, *pending);
            return MHD_YES;
        }
        // Zeroing *uploadSize tells the library the piece was taken. For example, with 16000 bytes
        // held and a 500-byte piece, 16500 passes 16384 and the connection is dropped.
        if (*uploadSize > 0) {
            // The length was checked against the bound with the head; the library holds the body to it.
            if (pending->body.size() + qsizetype(*uploadSize) > daemon.m_limits.bodyBytes)
                return MHD_NO;
            pending->body.append(upload, qsizetype(*uploadSize));
            *uploadSize = 0;
            return MHD_YES;
        }
        // The final call carries no upload: form fields join the query's params before answer sees
        // the request.
        daemon.readForm(connection, *pending);
        daemon.m_requestTimes->answering(connection);
        HttpResponse response;
        daemon.m_handlers.answer(pending->request, response);
        daemon.send(connection, response);
        return MHD_YES;
    }
};

HttpDaemon::HttpDaemon(std::unique_ptr<ListeningSocket> socket, const Limits &limits, Handlers handlers)
    : m_limits(limits), m_handlers(std::move(handlers)), m_socket(std::move(socket)),
      m_requestTimes(std::make_unique<RequestTimeLimit>(limits.firstLine, limits.wholeRequest))
{
    // Rounds up to whole seconds, at least 1: 5000 ms gives 5, 1500 ms gives 2, and 0 gives 1.
    const auto idleSeconds = unsigned(std::max<qint64>(1, (limits.idle.count() + 999) / 1000));
    // The port argument 0 is unused because the listening socket is handed over. MHD_USE_ITC lets
    // MHD_quiesce_daemon work with the internal polling threads.
    m_daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC, 0, nullptr, nullptr,
        &Callbacks::access, this, MHD_OPTION_LISTEN_SOCKET, m_socket->descriptor(),
        MHD_OPTION_THREAD_POOL_SIZE, limits.threads, MHD_OPTION_CONNECTION_LIMIT, limits.connections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.connectionsPerAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        limits.connectionMemory, MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_NOTIFY_CONNECTION,
        &Callbacks::connectionNotice, this, MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::requestEnded, this,
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::firstLineIn, this, MHD_OPTION_END);
    // A null daemon means the library could not start on the socket, reported with the socket's
    // address and port.
    if (!m_daemon)
        throw Error(QCoreApplication::translate("HouseholdServer", "Could not listen on %1 port %2.")
                        .arg(m_socket->address(), QString::number(m_socket->port())));
}

HttpDaemon::~HttpDaemon()
{
    // Stopping first means no new connection can join the wait.
    stopListening();
    // Stopping the library drops every connection, answers not yet sent included.
    m_requestTimes->waitForAnswers(m_limits.idle);
    MHD_stop_daemon(m_daemon);
}

void HttpDaemon::stopListening()
{
    // Shuts the socket down only when quiescing returned it, that is, when the library has stopped
    // polling it.
    if (MHD_quiesce_daemon(m_daemon) != MHD_INVALID_SOCKET)
        ::shutdown(m_socket->descriptor(), SHUT_RDWR); // stops listening; the descriptor goes with the socket
}

void HttpDaemon::readHead(MHD_Connection *connection, PendingRequest &pending)
{
    HttpRequest &request = pending.request;
    // The path is the target before '?', percent-decoded: "/a%20b?key=x" gives "/a b". The params
    // come already decoded from the library.
    const qsizetype query = pending.target.indexOf('?');
    request.path = QByteArray::fromPercentEncoding(query < 0 ? pending.target : pending.target.left(query));
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &collect, &request.params);
    const int headLines =
        MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &collect, &request.headers);
    request.remoteAddress = numericAddress(connection);

    const MHD_ConnectionInfo *head =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    HttpResponse response;
    // For example, 101 head lines pass the bound of 100 and get 431, before admit is asked.
    if (headLines > m_limits.headLines || !head || qsizetype(head->header_size) > m_limits.headBytes) {
        response.status = MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE;
    } else if (m_handlers.admit(request, response)) {
        // Only a body that says beforehand that it stays within the bound is read: the library takes
        // no answer while a body comes in, so a longer one could not be stopped when it passes it.
        bool counted = true;
        // A Content-Length that is not a number leaves counted false and is refused. Any
        // Transfer-Encoding is refused because its length is not known beforehand. Returning
        // without sending lets the body calls follow.
        const qint64 length = request.header("Content-Length").toLongLong(&counted);
        if (!request.hasHeader("Transfer-Encoding") &&
            (!request.hasHeader("Content-Length") || (counted && length <= m_limits.bodyBytes)))
            return;
        // 20000 bytes declared against the 16384 bound gets 413. When admit returns false, the
        // response it filled in is sent instead.
        response.status = MHD_HTTP_CONTENT_TOO_LARGE;
    }
    send(connection, response);
}

void HttpDaemon::readForm(MHD_Connection *connection, PendingRequest &pending) const
{
    const QByteArray type = pending.request.header("Content-Type").trimmed().toLower();
    // Only URL-encoded forms are parsed. With an empty body or another type, params keep only the
    // query's fields.
    if (pending.body.isEmpty() || !type.startsWith(MHD_HTTP_POST_ENCODING_FORM_URLENCODED))
        return;
    MHD_PostProcessor *form =
        MHD_create_post_processor(connection, 1024, &collectFormPiece, &pending.request.params);
    if (!form)
        return;
    MHD_post_process(form, pending.body.constData(), size_t(pending.body.size()));
    MHD_destroy_post_processor(form); // hands over the last field
}

void HttpDaemon::send(MHD_Connection *connection, HttpResponse &response) const
{
    // finish runs first, so its headers reach the daemon's own refusals too.
    m_handlers.finish(response);
    MHD_Response *answer = MHD_create_response_from_buffer(
        size_t(response.body.size()), const_cast<char *>(response.body.constData()), MHD_RESPMEM_MUST_COPY);
    for (const auto &[name, value] : response.headers)
        MHD_add_response_header(answer, name.constData(), value.constData());
    MHD_queue_response(connection, unsigned(response.status), answer);
    // Destroying the response only drops this reference. The queued response stays with the
    // library until it is sent.
    MHD_destroy_response(answer);
}

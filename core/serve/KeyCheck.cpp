#include "core/serve/KeyCheck.h"

#include "core/serve/HttpExchange.h"
#include "core/serve/PageFrame.h"
#include "core/serve/ServeWords.h"

#include <QUrl>

namespace {

constexpr const char *kCookieName = "saffin_key";

QByteArray cookieKey(const HttpRequest &request)
{
    for (const QByteArray &part : request.header("Cookie").split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith(QByteArray(kCookieName) + '='))
            return pair.mid(qsizetype(qstrlen(kCookieName)) + 1);
    }
    return {};
}

// The address without the key, on this server whatever the path: a path starting with "//" would
// send the browser to another host.
QByteArray addressWithoutKey(const HttpRequest &request)
{
    qsizetype slashes = 0;
    while (slashes < request.path.size() && request.path[slashes] == '/')
        ++slashes;
    QByteArray to = '/' + QUrl::toPercentEncoding(request.path.mid(slashes), "/");
    char separator = '?';
    for (const auto &[name, value] : request.params)
        if (name != "key") {
            to += separator + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
            separator = '&';
        }
    return to;
}

} // namespace

bool KeyCheck::admit(const HttpRequest &request, HttpResponse &response, const ServeWords &w)
{
    const bool inAddress = request.hasParam("key");
    const QByteArray offered = inAddress ? param(request, "key") : cookieKey(request);
    // The right key always opens: wrong ones sent from this address, by a page that another site
    // made the phone load, must not lock the household out.
    if (!offered.isEmpty() && m_key.matches(offered)) {
        if (!inAddress)
            return true;
        // The key moves from the address into a cookie, and out of the address bar and history.
        response.setHeader("Set-Cookie",
                           QStringLiteral("%1=%2; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000")
                               .arg(QLatin1String(kCookieName), QString::fromLatin1(offered))
                               .toUtf8());
        redirect(response, QString::fromLatin1(addressWithoutKey(request)));
        return false;
    }
    if (m_wrongKeys.refuses(request.remoteAddress)) {
        response.setHeader("Retry-After", "60");
        sendPage(response, 429, messagePage(w, w.waitTitle, w.waitText, Section::Locked));
        return false;
    }
    if (!offered.isEmpty())
        m_wrongKeys.recordWrongKey(request.remoteAddress);
    sendPage(response, 403, messagePage(w, w.forbiddenTitle, w.forbiddenText, Section::Locked));
    return false;
}

bool KeyCheck::sameOrigin(const HttpRequest &request)
{
    if (!request.hasHeader("Origin"))
        return true;
    return request.header("Origin") == "http://" + request.header("Host");
}

#include "core/serve/KeyCheck.h"

#include "core/serve/HttpExchange.h"
#include "core/serve/PageFrame.h"
#include "core/serve/ServeWords.h"

#include <QUrl>

#include <httplib.h>

namespace {

constexpr const char *kCookieName = "saffin_key";

QByteArray cookieKey(const httplib::Request &request)
{
    for (const QByteArray &part : QByteArray::fromStdString(request.get_header_value("Cookie")).split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith(QByteArray(kCookieName) + '='))
            return pair.mid(qsizetype(qstrlen(kCookieName)) + 1);
    }
    return {};
}

} // namespace

bool KeyCheck::admit(const httplib::Request &request, httplib::Response &response, const ServeWords &w)
{
    const QString address = QString::fromStdString(request.remote_addr);
    if (m_wrongKeys.refuses(address)) {
        response.set_header("Retry-After", "60");
        sendPage(response, 429, messagePage(w, w.waitTitle, w.waitText, Section::Locked));
        return false;
    }
    const bool inAddress = request.has_param("key");
    const QByteArray offered = inAddress ? param(request, "key") : cookieKey(request);
    if (!offered.isEmpty() && m_key.matches(offered)) {
        if (!inAddress)
            return true;
        // The key moves from the address into a cookie, and out of the address bar and history.
        response.set_header("Set-Cookie",
                            QStringLiteral("%1=%2; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000")
                                .arg(QLatin1String(kCookieName), QString::fromLatin1(offered))
                                .toStdString());
        QByteArray to = QUrl::toPercentEncoding(QByteArray::fromStdString(request.path), "/");
        char separator = '?';
        for (const auto &[name, value] : request.params)
            if (name != "key") {
                to += separator + QUrl::toPercentEncoding(QByteArray::fromStdString(name)) + '=' +
                      QUrl::toPercentEncoding(QByteArray::fromStdString(value));
                separator = '&';
            }
        redirect(response, QString::fromLatin1(to));
        return false;
    }
    if (!offered.isEmpty())
        m_wrongKeys.recordWrongKey(address);
    sendPage(response, 403, messagePage(w, w.forbiddenTitle, w.forbiddenText, Section::Locked));
    return false;
}

bool KeyCheck::sameOrigin(const httplib::Request &request)
{
    if (!request.has_header("Origin"))
        return true;
    return request.get_header_value("Origin") == "http://" + request.get_header_value("Host");
}

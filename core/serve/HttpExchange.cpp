#include "core/serve/HttpExchange.h"

#include "core/kitchen/Scaling.h"

#include <httplib.h>

#include <algorithm>
#include <optional>

QByteArray param(const httplib::Request &request, const char *name)
{
    return request.has_param(name) ? QByteArray::fromStdString(request.get_param_value(name)) : QByteArray();
}

int numberParam(const httplib::Request &request, const char *name, int fallback)
{
    bool ok = false;
    const int value = param(request, name).toInt(&ok);
    return ok ? value : fallback;
}

double factorParam(const httplib::Request &request)
{
    const std::optional<double> factor = parseFactor(QString::fromUtf8(param(request, "factor")));
    return factor ? std::clamp(*factor, 0.1, 50.0) : 1.0;
}

void sendPage(httplib::Response &response, int status, const QByteArray &page)
{
    response.status = status;
    response.set_content(page.toStdString(), "text/html; charset=utf-8");
}

void redirect(httplib::Response &response, const QString &to)
{
    response.status = 303;
    response.set_header("Location", to.toStdString());
}

/*
 * Reads the request values the pages use, falling back on missing or malformed ones, and fills a
 * response with a page or a 303 redirect, which browsers follow with a GET. Each value is the
 * first of its name, as HttpRequest::param gives it.
 */
#include "core/serve/HttpExchange.h"

#include "core/kitchen/Scaling.h"

#include <algorithm>
#include <optional>

QByteArray param(const HttpRequest &request, const char *name)
{
    return request.param(name);
}

int numberParam(const HttpRequest &request, const char *name, int fallback)
{
    bool ok = false;
    // toInt fails on an empty or non-numeric value, so a missing name or "12x" gives the fallback.
    const int value = param(request, name).toInt(&ok);
    return ok ? value : fallback;
}

double factorParam(const HttpRequest &request)
{
    const std::optional<double> factor = parseFactor(QString::fromUtf8(param(request, "factor")));
    // A parsed 100 becomes 50; nothing parseable means 1.
    return factor ? std::clamp(*factor, 0.1, 50.0) : 1.0;
}

MeasureSystem measuresParam(const HttpRequest &request)
{
    return measureSystemNamed(QString::fromLatin1(param(request, "measures")))
        .value_or(MeasureSystem::AsWritten);
}

void sendPage(HttpResponse &response, int status, const QByteArray &page)
{
    response.status = status;
    response.setContent(page, "text/html; charset=utf-8");
}

void redirect(HttpResponse &response, const QString &to)
{
    response.status = 303;
    response.setHeader("Location", to.toUtf8());
}

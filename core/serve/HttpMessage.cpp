/*
 * Looks up request parameters and headers by name and keeps a response's headers one per name.
 * Both lookups scan the list in order and take the first match, parameters with exact letter case
 * and headers ignoring it.
 */
#include "core/serve/HttpMessage.h"

namespace {

const std::pair<QByteArray, QByteArray> *firstOf(const HttpRequest::Fields &fields, QByteArrayView name,
                                                 Qt::CaseSensitivity letterCase)
{
    for (const auto &field : fields)
        if (QByteArrayView(field.first).compare(name, letterCase) == 0)
            return &field;
    return nullptr;
}

} // namespace

bool HttpRequest::hasParam(QByteArrayView name) const
{
    return firstOf(params, name, Qt::CaseSensitive) != nullptr;
}

QByteArray HttpRequest::param(QByteArrayView name) const
{
    const auto *found = firstOf(params, name, Qt::CaseSensitive);
    // A missing name and an empty value both give an empty array; only hasParam tells them apart.
    return found ? found->second : QByteArray();
}

bool HttpRequest::hasHeader(QByteArrayView name) const
{
    return firstOf(headers, name, Qt::CaseInsensitive) != nullptr;
}

QByteArray HttpRequest::header(QByteArrayView name) const
{
    const auto *found = firstOf(headers, name, Qt::CaseInsensitive);
    return found ? found->second : QByteArray();
}

void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    // A header of that name in any letter case is overwritten, so each name appears at most once
    // and keeps its first position.
    for (auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    headers.append({name, value});
}

void HttpResponse::setContent(const QByteArray &content, const QByteArray &contentType)
{
    body = content;
    setHeader("Content-Type", contentType);
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// One request as the pages read it: the head, and the fields of a form sent with it.
struct HttpRequest {
    using Fields = QList<std::pair<QByteArray, QByteArray>>;

    QByteArray method;
    QByteArray path;       // percent-decoded, as sent otherwise
    Fields params;         // the address's query, then a form's fields; decoded
    Fields headers;        // in the order sent
    QString remoteAddress; // numeric

    bool hasParam(QByteArrayView name) const;
    QByteArray param(QByteArrayView name) const; // the first of that name; empty when missing
    bool hasHeader(QByteArrayView name) const;   // names ignore letter case
    QByteArray header(QByteArrayView name) const;
};

// One answer before it goes out.
struct HttpResponse {
    int status = 200;
    HttpRequest::Fields headers;
    QByteArray body;

    void setHeader(const QByteArray &name, const QByteArray &value);
    void setContent(const QByteArray &content, const QByteArray &contentType);
};

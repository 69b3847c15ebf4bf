#pragma once

#include <QByteArray>
#include <QString>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// What the pages read of a request and how they answer it.
QByteArray param(const httplib::Request &request, const char *name); // empty when missing
int numberParam(const httplib::Request &request, const char *name, int fallback);
double
factorParam(const httplib::Request &request); // the scaling factor asked for, within bounds; 1 unless asked
void sendPage(httplib::Response &response, int status, const QByteArray &page);
void redirect(httplib::Response &response, const QString &to);

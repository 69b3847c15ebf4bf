#pragma once

#include "core/food/MeasureSystem.h"
#include "core/serve/HttpMessage.h"

#include <QByteArray>
#include <QString>

// What the pages read of a request and how they answer it.
QByteArray param(const HttpRequest &request, const char *name); // empty when missing
int numberParam(const HttpRequest &request, const char *name, int fallback);
// The scaling factor asked for, within bounds; 1 unless asked.
double factorParam(const HttpRequest &request);
// The measures asked for; as written unless asked.
MeasureSystem measuresParam(const HttpRequest &request);
void sendPage(HttpResponse &response, int status, const QByteArray &page);
void redirect(HttpResponse &response, const QString &to);

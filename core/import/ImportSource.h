#pragma once

#include "core/import/ImportLimits.h"
#include "core/import/ImportedRecipe.h"

#include <QUrl>

#include <functional>

// A web page as fetched: its bytes, the Content-Type header and the address after redirects.
struct FetchedPage {
    QByteArray body;
    QByteArray contentType;
    QString address;
    bool fromOwnNetwork = false; // the server was this computer or on its own network
};

// Fetches a page by its address (the caller's web client); throws Error with the reason.
using PageFetcher = std::function<FetchedPage(const QString &address)>;

// True for an http or https address.
bool isWebAddress(const QString &source);

// What one source of an import gives, whatever it is: a web address (fetched, then read as a
// schema.org JSON reply or as a page), a file or a folder (see readImportPath).
// What it brings in is counted against kDefaultSourceTotalLimit and, when given, the whole
// import's budget: past either it is refused with ImportTooLargeError.
// Throws Error when the source cannot be had at all.
ImportBatch readImportSource(const QString &source, const PageFetcher &fetch,
                             qint64 limit = kDefaultImportLimit, ImportBudget *whole = nullptr);

#pragma once

#include "core/store/RecipePackage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class HttpClient;
class RecipeStore;
class TransferStop;

// A package as downloaded and checked, before any of its recipes is stored.
struct FetchedPackage {
    QByteArray data;
    QList<PackageRecord> records;
};

// Downloads recipe packages ("RezList<id>.dat" and "Rezept<id>.dat" below a base address) and adds
// their recipes to the store as catalogue recipes. Fetching touches only the network, so it may run
// on a worker thread; adding writes the store and stays on the thread that owns it.
class PackageImporter {
public:
    PackageImporter(HttpClient &http, RecipeStore &store, QString dataDir, int retryPauseMs = 1000);

    void ImportPackage(const QString &base, QByteArrayView packageId);

    // Both files, index first, each tried twice with a pause between; then the records are checked.
    FetchedPackage fetchPackage(const QString &base, QByteArrayView packageId,
                                const TransferStop *stop = nullptr);
    void addPackage(const FetchedPackage &package);

    int retryPauseMs() const { return m_retryPauseMs; }
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }

private:
    QByteArray fetchWithRetry(const QString &url, const TransferStop *stop);

    HttpClient &m_http;
    RecipeStore &m_store;
    QString m_dataDir;
    int m_retryPauseMs;
};

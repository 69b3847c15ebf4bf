#pragma once

#include "store/RecipePackage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class HttpClient;
class RecipeStore;

// Downloads recipe packages ("RezList<id>.dat" and "Rezept<id>.dat" below a base address) and adds
// their recipes to the store as catalogue recipes.
class PackageImporter {
public:
    PackageImporter(HttpClient &http, RecipeStore &store, QString dataDir, int retryPauseMs = 1000);

    void ImportPackage(const QString &base, QByteArrayView packageId);

    int retryPauseMs() const { return m_retryPauseMs; }
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }

private:
    QByteArray fetchWithRetry(const QString &url);

    HttpClient &m_http;
    RecipeStore &m_store;
    QString m_dataDir;
    int m_retryPauseMs;
};

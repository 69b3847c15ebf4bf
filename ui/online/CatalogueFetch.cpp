/*
 * Fetches the catalogue list below the server root under a TransferProgress dialog; the worker
 * calls getWithOneRetry, which is handed the dialog's stop flag.
 */
#include "ui/online/CatalogueFetch.h"

#include "core/online/CurlTransfer.h"
#include "core/online/HttpClient.h"
#include "ui/online/TransferProgress.h"

QByteArray fetchCatalogueList(QWidget *parent, HttpClient &http, const QString &serverRoot)
{
    const QString address = serverRoot + QStringLiteral("Saffin/Rezepte.txt");
    TransferProgress progress(parent, http.words());
    return progress.run(
        http.words().fetchingList.arg(serverOfAddress(serverRoot)),
        [&http, &address](const TransferStop &stop) { return getWithOneRetry(http, address, &stop); });
}

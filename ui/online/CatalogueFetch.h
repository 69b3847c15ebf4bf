#pragma once

#include <QByteArray>
#include <QString>

class HttpClient;
class QWidget;

// The server's catalogue list "Saffin/Rezepte.txt", fetched on a worker thread under the transfer
// dialog, once more at once when the first try fails. Cancel ends it with TransferCancelled.
QByteArray fetchCatalogueList(QWidget *parent, HttpClient &http, const QString &serverRoot);

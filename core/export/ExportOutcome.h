#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// What an export wrote, and the recipes it had to leave out with why ("name: reason").
struct ExportOutcome {
    QList<QByteArray> written; // names, in the order written
    QStringList failures;
};

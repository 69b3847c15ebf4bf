#pragma once

#include "core/export/RecipeExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// "saffin export [--format json|html|pdf] OUTPUT [NAME...]" as given.
struct ExportRequest {
    ExportFormat format = ExportFormat::Json;
    QString output;
    QList<QByteArray> names; // UTF-8; empty: every recipe
};

// The request the arguments (after "export") make; nullopt with the reason in problem when they
// make none.
std::optional<ExportRequest> parseExport(const QStringList &arguments, QString &problem);

// Writes the recipes of the store in dataDir. Prints "Exported: <name>" per recipe written and the
// output at the end; "Failed: ..." on err for each name no recipe carries, each recipe that could
// not be read, and an export that failed whole. Returns the command line's exit code.
int runExport(const ExportRequest &request, const QString &dataDir, const QString &languageDir,
              QTextStream &out, QTextStream &err);

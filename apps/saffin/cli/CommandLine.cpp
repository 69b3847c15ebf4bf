/*
 * Dispatches the commands that run without a window. The first argument picks the command, and
 * then its own parser or an argument count decides whether the rest fits. Anything else prints a
 * specific message plus the usage text and returns ExitUsage. Help goes to out with ExitSuccess.
 * commandNeedsWindowSystem lets the caller decide, before any command runs, whether a PDF export
 * needs a QApplication with a platform.
 */
#include "apps/saffin/cli/CommandLine.h"

#include "apps/saffin/cli/BackupCommand.h"
#include "apps/saffin/cli/ConvertCommand.h"
#include "apps/saffin/cli/ExportCommand.h"
#include "apps/saffin/cli/ImportCommand.h"
#include "apps/saffin/cli/ServeCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// A single translatable text, so help and every usage error print the same words.
QString usage()
{
    return QCoreApplication::translate(
        "CommandLine", "Usage: saffin [COMMAND ARGUMENTS...]\n"
                       "Without a command Saffin opens its window.\n"
                       "\n"
                       "Commands:\n"
                       "  import SOURCE...  add the recipes of web pages (http or https addresses),\n"
                       "                    schema.org JSON, MealMaster (.mmf .mxp .txt), Paprika\n"
                       "                    (.paprikarecipes .paprikarecipe) and Cooklang (.cook) files,\n"
                       "                    and of every such file in a folder\n"
                       "  export [--format json|html|pdf] OUTPUT [NAME...]\n"
                       "                    write the named recipes (all without a name): json a\n"
                       "                    folder OUTPUT with one schema.org recipe folder each (the\n"
                       "                    default), html or pdf a printable cookbook file OUTPUT\n"
                       "  backup FILE.zip   write every data file of the cookbook into one archive\n"
                       "  restore FILE.zip  replace the cookbook by a backup; the replaced files are\n"
                       "                    kept in a dated folder inside the data folder\n"
                       "  serve [--address ADDRESS] [--port PORT] [--new-key]\n"
                       "                    serve the cookbook to the phones and tablets of the home\n"
                       "                    network (every address, port 8770 unless given; port 0\n"
                       "                    takes a free one; --new-key replaces the access key) until\n"
                       "                    Ctrl+C; the first line says the address to open\n"
                       "  convert --to metric|us [--language en|de]\n"
                       "                    read ingredient or method lines (UTF-8) on standard input\n"
                       "                    and write each in metric or US measures, one line out per\n"
                       "                    line in; a line with nothing to convert comes out as it\n"
                       "                    went in (--language: of lines that do not show theirs)\n"
                       "  --help            show this text\n"
                       "\n"
                       "Exit codes: 0 every source gave a recipe (every recipe was exported), 1 a source\n"
                       "(a recipe, the export, the backup or the restore) failed, 2 a wrong command line,\n"
                       "3 the cookbook is open in a running Saffin.\n");
}

} // namespace

int runCommandLine(const QStringList &arguments, const QString &dataDir, const QString &languageDir,
                   QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string when there are no arguments, which ends as unknown command
    // "".
    const QString command = arguments.value(0);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out << usage();
        return ExitSuccess;
    }
    // import without a source falls through to its own message at the end.
    if (command == QLatin1String("import") && arguments.size() > 1)
        return runImport(arguments.mid(1), dataDir, languageDir, out, err);
    if (command == QLatin1String("export")) {
        QString problem;
        // The parser fills problem only when it returns nothing, and problem is then printed ahead
        // of the usage.
        if (const std::optional<ExportRequest> request = parseExport(arguments.mid(1), problem))
            return runExport(*request, dataDir, languageDir, out, err);
        err << problem << '\n' << usage();
        return ExitUsage;
    }
    // Exactly one path is taken. "backup" alone, or with two paths, reaches the "name one
    // FILE.zip" message below.
    if (command == QLatin1String("backup") && arguments.size() == 2)
        return runBackup(arguments[1], dataDir, out, err);
    if (command == QLatin1String("restore") && arguments.size() == 2)
        return runRestore(arguments[1], dataDir, out, err);
    if (command == QLatin1String("serve")) {
        QString problem;
        if (const std::optional<ServeRequest> request = parseServe(arguments.mid(1), problem))
            return runServe(*request, dataDir, languageDir, out, err);
        err << problem << '\n' << usage();
        return ExitUsage;
    }
    if (command == QLatin1String("convert")) {
        QString problem;
        if (const std::optional<ConvertRequest> request = parseConvert(arguments.mid(1), problem)) {
            // Wraps the process's standard input; if it cannot be opened, the command counts as
            // failed rather than as a usage error.
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                return ExitSomeFailed;
            return runConvert(*request, in, out);
        }
        err << problem << '\n' << usage();
        return ExitUsage;
    }
    // Export, serve and convert always return above, so only import, backup, restore or an unknown
    // word reach here.
    if (command == QLatin1String("import"))
        err << QCoreApplication::translate("CommandLine", "saffin import: name at least one source.\n");
    else if (command == QLatin1String("backup") || command == QLatin1String("restore"))
        err << QCoreApplication::translate("CommandLine", "saffin %1: name one FILE.zip.\n").arg(command);
    else
        err << QCoreApplication::translate("CommandLine", "saffin: unknown command \"%1\".\n").arg(command);
    err << usage();
    return ExitUsage;
}

bool commandNeedsWindowSystem(const QStringList &arguments)
{
    QString problem;
    // Only export can need a window system.
    if (arguments.value(0) != QLatin1String("export"))
        return false;
    const std::optional<ExportRequest> request = parseExport(arguments.mid(1), problem);
    // An export whose arguments do not parse gives false, so its usage error prints without a
    // window system.
    return request && request->format == ExportFormat::Pdf;
}

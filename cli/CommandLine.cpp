/*
 * Dispatches the command line. A help word prints the usage text, and import with at least one
 * source runs runImport. Anything else writes an error and the usage text to err and returns
 * ExitUsage.
 */
#include "cli/CommandLine.h"

#include "cli/ImportCommand.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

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
                       "  --help            show this text\n"
                       "\n"
                       "Exit codes: 0 every source gave a recipe, 1 a source failed, 2 a wrong command\n"
                       "line, 3 the cookbook is open in a running Saffin.\n");
}

} // namespace

int runCommandLine(const QStringList &arguments, const QString &dataDir, const QString &languageDir,
                   QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string for an empty list, which then takes the unknown-command
    // branch.
    const QString command = arguments.value(0);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out << usage();
        return ExitSuccess;
    }
    // import alone, with no source, falls through to the error below.
    if (command == QLatin1String("import") && arguments.size() > 1)
        return runImport(arguments.mid(1), dataDir, languageDir, out, err);
    // The message depends on whether the command was import without sources or an unknown word,
    // which it quotes.
    err << (command == QLatin1String("import")
                ? QCoreApplication::translate("CommandLine", "saffin import: name at least one source.\n")
                : QCoreApplication::translate("CommandLine", "saffin: unknown command \"%1\".\n")
                      .arg(command))
        << usage();
    return ExitUsage;
}

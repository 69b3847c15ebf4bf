/*
 * Reads the convert command's options, then writes each line of standard input converted into the
 * chosen measure system.
 */
#include "apps/saffin/cli/ConvertCommand.h"

#include "apps/saffin/cli/CommandLineExit.h"
#include "core/common/TextLines.h"
#include "core/food/MeasureConversion.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>

std::optional<ConvertRequest> parseConvert(const QStringList &arguments, QString &problem)
{
    ConvertRequest request;
    bool systemGiven = false;
    // Options come in pairs. A trailing flag without a value reads an empty value and is refused,
    // so "--to" alone reports wrong argument "--to". A repeated option keeps its last value.
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString &argument = arguments[i];
        const QString value = arguments.value(i + 1);
        if (argument == QLatin1String("--to") && (value == u"metric" || value == u"us")) {
            // value is one of the two names checked just above, so the lookup is taken as filled.
            request.system = *measureSystemNamed(value);
            systemGiven = true;
        } else if (argument == QLatin1String("--language") && (value == u"en" || value == u"de")) {
            request.language = value == u"de" ? Language::German : Language::English;
        } else {
            problem = QCoreApplication::translate("ConvertCommand", "saffin convert: wrong argument \"%1\".")
                          .arg(value.isEmpty() ? argument : argument + u' ' + value);
            return std::nullopt;
        }
    }
    if (!systemGiven) {
        problem =
            QCoreApplication::translate("ConvertCommand", "saffin convert: say --to metric or --to us.");
        return std::nullopt;
    }
    return request;
}

int runConvert(const ConvertRequest &request, QIODevice &in, QTextStream &out)
{
    // Input is read whole before any output, and invalid UTF-8 becomes replacement characters
    // rather than an error.
    const QString text = QString::fromUtf8(in.readAll());
    forEachLine(text, [&](QStringView line, QStringView) {
        // Each line out ends in '\n', whatever ending it came in with.
        out << convertLine(line.toString(), request.system, request.language) << '\n';
    });
    out.flush();
    return ExitSuccess;
}

/*
 * Runs the built executable's "convert" command with lines on standard input and compares its
 * output line by line, for metric and for US units, in English and German. It also checks that bad
 * command lines fail with a usage exit and that the help text names the command.
 */
#include "tests/apps/saffin/CommandLineFixture.h"

#include <gtest/gtest.h>

namespace {

using ConvertCommandTest = CommandLineFixture;

// The expected output shows that each line ends in a single LF whatever ending it came with, that
// the last line gets one too, and that lines without quantities come back unchanged.
TEST_F(ConvertCommandTest, ConvertsEachLineOfStandardInputInItsPlace)
{
    // Ingredient and method lines, German and English, CR LF and LF, an empty line, and lines with
    // nothing to convert.
    const QByteArray lines = "1 cup all-purpose flour\r\n"
                             "2 sticks butter, softened\n"
                             "\n"
                             "3 large eggs\n"
                             "Preheat the oven to 350°F.\n"
                             "1 EL Mehl\n"
                             "Für den Teig:\n"
                             "2 lb Kartoffeln";
    const ProgramRun metric =
        runSaffin({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("metric")}, lines);
    EXPECT_EQ(metric.exitCode, 0) << metric.err.toStdString();
    EXPECT_EQ(metric.out, QStringLiteral("125 g all-purpose flour\n"
                                         "225 g butter, softened\n"
                                         "\n"
                                         "3 large eggs\n"
                                         "Preheat the oven to 180 °C.\n"
                                         "8 g Mehl\n"
                                         "Für den Teig:\n"
                                         "900 g Kartoffeln\n"));

    // With "--language de", German input such as "0,5 l" with its decimal comma is read, and the
    // output uses German unit words ("Tasse", "Tassen").
    const ProgramRun us = runSaffin({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("us"),
                                     QStringLiteral("--language"), QStringLiteral("de")},
                                    "200 g Zucker\n0,5 l Milch\nDen Ofen auf 180 °C vorheizen.\n3 Eier\n");
    EXPECT_EQ(us.exitCode, 0) << us.err.toStdString();
    EXPECT_EQ(us.out,
              QStringLiteral("1 Tasse Zucker\n2⅛ Tassen Milch\nDen Ofen auf 350 °F vorheizen.\n3 Eier\n"));
}

TEST_F(ConvertCommandTest, WrongCommandLinesAreRefused)
{
    // In order: no target system, an unknown target system, "--language" with no value, and an
    // unsupported language.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("convert")},
          QStringList{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("imperial")},
          QStringList{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("us"),
                      QStringLiteral("--language")},
          QStringList{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("us"),
                      QStringLiteral("--language"), QStringLiteral("fr")}}) {
        // Each refusal happens before any output, so standard output stays empty and the error
        // names the command.
        EXPECT_EQ(run(arguments), ExitUsage) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(m_err.startsWith(QStringLiteral("saffin convert: "))) << m_err.toStdString();
        EXPECT_TRUE(m_out.isEmpty());
    }
}

TEST_F(ConvertCommandTest, HelpNamesTheCommand)
{
    EXPECT_EQ(run({QStringLiteral("--help")}), ExitSuccess);
    EXPECT_TRUE(m_out.contains(QStringLiteral("convert --to metric|us [--language en|de]")));
}

} // namespace

#pragma once

#include "apps/saffin/cli/CommandLine.h"
#include "core/common/FileIO.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/resource.h>

// A data folder of its own for running "saffin <command>" in-process, with what it printed kept, or
// the built executable on it.
class CommandLineFixture : public ::testing::Test {
protected:
    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        return runCommandLine(arguments, dataDir(), dataDir() + QStringLiteral("Languages/"), out, err);
    }

    // The built executable as a user runs it on this data folder (a copy of it beside a "portable"
    // file), in a process limited to a few gigabytes of memory.
    ProgramRun runSaffin(const QStringList &arguments, const std::optional<QByteArray> &standardInput = {})
    {
        const QString program = dataDir() + QStringLiteral("saffin");
        if (!QFileInfo::exists(program)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(SAFFIN_PROGRAM), program));
            writeFileAtomically(dataDir() + QStringLiteral("portable"), "");
        }
        return runProgram(
            program, arguments, {},
            [] {
                const rlimit memory{3ull << 30, 3ull << 30};
                setrlimit(RLIMIT_AS, &memory);
            },
            standardInput);
    }

    QString dataDir() const { return m_dir.path() + QLatin1Char('/'); }

    // The program's language files in the data folder, as the build lays them out.
    void copyLanguages() const
    {
        const QDir languages(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("Languages")));
        for (const QString &file : languages.entryList(QDir::Files))
            QFile::copy(languages.filePath(file), m_dir.filePath(QStringLiteral("Languages/") + file));
    }

    QTemporaryDir m_dir;
    QString m_out, m_err;
};

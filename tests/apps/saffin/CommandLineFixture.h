#pragma once

#include "apps/saffin/cli/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

// A data folder of its own for running "saffin <command>" in-process, with what it printed kept.
class CommandLineFixture : public ::testing::Test {
protected:
    int run(const QStringList &arguments)
    {
        m_out.clear();
        m_err.clear();
        QTextStream out(&m_out), err(&m_err);
        return runCommandLine(arguments, dataDir(), dataDir() + QStringLiteral("Languages/"), out, err);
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

#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Runs a program to its end, a minute at the most, with these variables added to the environment;
// inChild runs in the new process before the program starts (to set its resource limits, say), and
// the program reads standardInput when there is one.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
                             const QList<std::pair<QString, QString>> &variables,
                             const std::function<void()> &inChild = {},
                             const std::optional<QByteArray> &standardInput = std::nullopt)
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (standardInput) {
        process.write(*standardInput);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << "did not finish: " << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

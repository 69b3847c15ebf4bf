/*
 * Runs the exchange tool: runExchangeCommand gets every argument, program name included, and its
 * result becomes the exit code.
 */
#include "apps/saffin-exchange/ExchangeCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return runExchangeCommand(QCoreApplication::arguments(), out, err);
}

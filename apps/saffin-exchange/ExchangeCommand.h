#pragma once

#include <QStringList>
#include <QTextStream>

// Exit codes of saffin-exchange.
enum ExchangeExit {
    ExitOk = 0,
    ExitItemFailed = 1,   // some item (or the whole command) failed; the others were done
    ExitUsage = 2,        // wrong command line; the usage went to the error stream
    ExitFolderLocked = 3, // another saffin-exchange command holds the exchange folder
};

// Runs one command line (arguments[0] is the program's name); reports go to `out`, errors to `err`.
int runExchangeCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The --help text.
QString exchangeUsage();

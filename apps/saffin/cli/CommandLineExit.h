#pragma once

// Exit codes of the command line.
enum CommandLineExit : int {
    ExitSuccess = 0,     // every source gave at least one recipe
    ExitSomeFailed = 1,  // a source gave nothing
    ExitUsage = 2,       // a wrong command line; the usage was printed
    ExitStoreLocked = 3, // a running copy of the program holds the data folder; nothing was written
};

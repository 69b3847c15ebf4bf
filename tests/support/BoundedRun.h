#pragma once

#include <QtGlobal>

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process held to a time and a memory limit, so a test of hostile input ends
// even when the code under test would not. Gives work's own result (0 for right), or -1 when the
// child was ended by a limit or a signal.
inline int runBounded(unsigned seconds, qint64 megabytes, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit memory{rlim_t(megabytes) << 20, rlim_t(megabytes) << 20};
        setrlimit(RLIMIT_AS, &memory);
        alarm(seconds);
        int result = 1;
        try {
            result = work();
        } catch (...) {
            result = 2;
        }
        _exit(result);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#include "ui/common/ErrorReport.h"

#include "core/common/Error.h"

#include <QCoreApplication>

QString currentErrorText()
{
    // Rethrows the exception in flight, so this works only inside a catch block. Error supplies
    // its own text, and a std::exception gives its what() decoded as local 8-bit.
    try {
        throw;
    } catch (const Error &error) {
        return error.text();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QCoreApplication::translate("ErrorReport", "An unexpected error occurred.");
    }
}

void runReportingErrors(const Platform &platform, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        // The exception ends here, so the caller, often a slot, goes on.
        tellProblem(platform, currentErrorText());
    }
}

void tellProblem(const Platform &platform, const QString &text)
{
    if (platform.showProblem)
        platform.showProblem(text);
    else
        platform.showMessage(text);
}

void runEveryStep(std::initializer_list<std::function<void()>> steps)
{
    // Only the first failure is kept and rethrown, and later ones are dropped.
    std::exception_ptr first;
    for (const std::function<void()> &step : steps)
        try {
            step();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    if (first)
        std::rethrow_exception(first);
}

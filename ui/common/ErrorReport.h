#pragma once

#include "ui/common/Platform.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

// The default error report: runs a handler; an exception that escapes it becomes a message box
// with its text, and the program goes on.
void runReportingErrors(const Platform &platform, const std::function<void()> &handler);

// A slot that runs the handler under the default error report; the signal's arguments are not used.
template <typename Handler> auto reportingErrors(const Platform &platform, Handler handler)
{
    return [&platform, handler = std::move(handler)] { runReportingErrors(platform, handler); };
}

// A slot that runs an object's member function under the default error report.
template <typename Object, typename Class>
auto reportingErrors(const Platform &platform, Object *object, void (Class::*member)())
{
    return reportingErrors(platform, [object, member] { (object->*member)(); });
}

// Shows a failure as a failure: the platform's problem box, or its message box where it has none.
void tellProblem(const Platform &platform, const QString &text);

// Runs every step, also after one failed, so one bad piece never leaves the rest undone; then
// throws the first failure.
void runEveryStep(std::initializer_list<std::function<void()>> steps);

// The text of the exception in flight, for those that collect failures instead of throwing them.
QString currentErrorText();

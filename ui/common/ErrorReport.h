#pragma once

#include "ui/common/Platform.h"

#include <QString>

#include <functional>
#include <initializer_list>

// The default error report: runs a handler; an exception that escapes it becomes a message box
// with its text, and the program goes on.
void runReportingErrors(const Platform &platform, const std::function<void()> &handler);

// Runs every step, also after one failed, so one bad piece never leaves the rest undone; then
// throws the first failure.
void runEveryStep(std::initializer_list<std::function<void()>> steps);

// The text of the exception in flight, for those that collect failures instead of throwing them.
QString currentErrorText();

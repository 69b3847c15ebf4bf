#pragma once

#include <functional>

class QTextStream;
class RecipeStore;

// Runs `steps` once this process holds the data folder's lock, which a running window would hold
// (taking it also finishes a restore that was interrupted). A held lock or a failure is told on err.
// Returns the command line's exit code: ExitSuccess when the steps ran through.
int runUnderStoreLock(RecipeStore &store, QTextStream &err, const std::function<void()> &steps);

#include "cli/StoreLock.h"

#include "cli/CommandLine.h"
#include "common/Error.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QTextStream>

int runUnderStoreLock(RecipeStore &store, QTextStream &err, const std::function<void()> &steps)
{
    try {
        store.openData(); // the lock first, as at start-up: nothing is read before it is held
        steps();
    } catch (const StoreLockedError &error) {
        err << error.text() << '\n';
        return ExitStoreLocked;
    } catch (const Error &error) {
        err << QCoreApplication::translate("CommandLine", "Failed: %1").arg(error.text()) << '\n';
        return ExitSomeFailed;
    }
    return ExitSuccess;
}

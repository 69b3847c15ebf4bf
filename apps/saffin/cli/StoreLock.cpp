#include "apps/saffin/cli/StoreLock.h"

#include "apps/saffin/cli/CommandLineExit.h"
#include "core/common/Error.h"
#include "core/store/RecipeStore.h"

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

/*
 * Builds the whole program around one State: the store, texts, favourites, search and context, and
 * every window that uses them. start creates the main window and opens the collection; a locked
 * store ends start-up there with running still false. Otherwise it shows the splash, creates the
 * dialogs and settings and wires them to the main window. It then restores settings and remembered
 * places, waits out the splash pause, and shows the main window along with any load problems.
 * restart throws the State away and runs start again on a fresh one after the about tab restores a
 * collection.
 */
#include "ui/main/Program.h"

#include "core/common/LanguageTexts.h"
#include "core/store/Favourites.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"
#include "ui/about/AboutTab.h"
#include "ui/about/DonationWindow.h"
#include "ui/about/InfoWindow.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/main/DeskKeys.h"
#include "ui/main/MainWindow.h"
#include "ui/main/RememberedPlaces.h"
#include "ui/main/ScreenFit.h"
#include "ui/main/Settings.h"
#include "ui/main/SplashWindow.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/print/PrintWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

// Members are built in declaration order, so platform, texts and store exist before display,
// search and context take them. The windows, declared last, are destroyed first, before the store
// and context they refer to.
struct Program::State {
    explicit State(Platform p)
        : platform(std::move(p)), store(platform.dataFolder), favourites(platform.dataFolder),
          display(store, texts),
          search(store), context{platform, platform.dataFolder, store, texts, favourites, display, search,
                                 names}
    {
    }

    Platform platform;
    LanguageTexts texts;
    RecipeStore store;
    FavouriteNames favourites;
    RecipeDisplay display;
    RecipeSearch search;
    NameCollation names;
    AppContext context;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<SplashWindow> splash;
    std::unique_ptr<InfoWindow> info;
    std::unique_ptr<DonationWindow> donation;
    std::unique_ptr<SearchWindow> searchDialog;
    std::unique_ptr<DatePickerWindow> dateDialog;
    std::unique_ptr<PrintWindow> print;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<RememberedPlaces> places;
    // Set only at the very end of a start-up that got past opening the collection.
    bool running = false;
};

Program::Program(Platform platform) : d(std::make_unique<State>(std::move(platform)))
{
    start();
}

void Program::start()
{
    d->main = std::make_unique<MainWindow>(d->context);
    try {
        d->main->openCollection();
    } catch (const StoreLockedError &error) {
        tellProblem(d->platform, error.text());
        // The main window exists but is never shown, and none of the other windows are created.
        return;
    }
    d->main->FillFontList();

    d->splash = std::make_unique<SplashWindow>();
    d->info = std::make_unique<InfoWindow>(d->context);
    d->donation = std::make_unique<DonationWindow>(d->context);
    d->splash->show();
    // repaint paints immediately rather than waiting for the event loop, so the splash is visible
    // while the rest is built.
    d->splash->repaint();

    d->searchDialog = std::make_unique<SearchWindow>(d->context);
    d->dateDialog = std::make_unique<DatePickerWindow>(d->context);
    d->print = std::make_unique<PrintWindow>(d->context);
    d->settings =
        std::make_unique<Settings>(d->context, *d->main, *d->searchDialog, *d->dateDialog, *d->print);
    d->main->connectWindows(*d->settings, *d->searchDialog, *d->dateDialog, *d->print, *d->info,
                            *d->donation);
    runReportingErrors(d->platform, [this] { d->settings->applyAtStartUp(); });
    installDeskKeys(*d->main, *d->searchDialog, {d->print.get(), d->info.get(), d->donation.get()});
    d->main->startOnRecipesWhenEmpty();
    d->places = std::make_unique<RememberedPlaces>(d->context.dataDir, *d->main);
    runReportingErrors(d->platform, [this] { d->places->restore(); });
    QObject::connect(
        d->main.get(), &MainWindow::exchangeAddressChosen, d->main.get(), [this](const QString &address) {
            runReportingErrors(d->platform, [this, &address] { d->places->saveExchange(address); });
        });

    // Started before the pause so that the background work overlaps the splash time.
    d->main->prepareInBackground();
    QElapsedTimer pause;
    pause.start();
    if (d->platform.duringSplashPause)
        d->platform.duringSplashPause();
    // Example: a pause of 1500 ms with 400 ms already spent in duringSplashPause sleeps 1100 ms;
    // if more than the pause has passed, the max keeps the sleep at 0.
    QThread::msleep(ulong(std::max<qint64>(0, d->platform.splashPauseMs - pause.elapsed())));
    d->splash->close();
    d->running = true;
    d->main->onCloseQuery = [this] {
        // The places first: saving the settings applies the language again, which resets the lists.
        runEveryStep({[this] { d->places->save(); }, [this] { d->settings->SaveSettings(); }});
    };
    // The other windows never outlive the main window: closing it ends the program.
    QObject::connect(d->main.get(), &MainWindow::closed, d->main.get(), [this] {
        // Each secondary window is closed before the event loop ends.
        for (QWidget *window :
             std::initializer_list<QWidget *>{d->searchDialog.get(), d->dateDialog.get(), d->print.get(),
                                              d->info.get(), d->donation.get()})
            window->close();
        QCoreApplication::quit();
    });
    QObject::connect(d->main->aboutTab(), &AboutTab::collectionRestored, d->main.get(), [this] {
        // Queued and bound to m_restarts rather than to the main window, because restart destroys
        // the State, including the about tab that emitted the signal.
        QMetaObject::invokeMethod(
            &m_restarts, [this] { restart(); }, Qt::QueuedConnection);
    });
    d->main->show();
    // Only once shown does the window get its frame, which must fit as well.
    moveIntoScreen(*d->main);
    // Fitted a second time once the frame is known, since the first fit saw only the client area.
    moveIntoScreenOnceFramed(*d->main);
    QStringList problems = d->main->loadProblems();
    // The store's damage report joins the per-file load problems, separated by blank lines, in one
    // message.
    if (const QString report = d->store.damageReport(); !report.isEmpty())
        problems << report;
    if (!problems.isEmpty())
        tellProblem(d->platform, problems.join(QStringLiteral("\n\n")));
}

Program::~Program() = default;

void Program::restart()
{
    // Copied out first, because resetting the State destroys the platform it holds.
    Platform platform = d->platform;
    // The old store lets go of the data folder's lock before the new one takes it; closing the window
    // instead would save the old settings over the restored ones.
    d.reset();
    d = std::make_unique<State>(std::move(platform));
    start();
    // A restart that hits a locked store shows no window, so the program ends instead of running
    // with nothing on screen.
    if (!d->running)
        QCoreApplication::quit();
}

MainWindow &Program::mainWindow()
{
    return *d->main;
}
SearchWindow &Program::searchDialog()
{
    return *d->searchDialog;
}
DatePickerWindow &Program::dateDialog()
{
    return *d->dateDialog;
}
PrintWindow &Program::printWindow()
{
    return *d->print;
}
SplashWindow &Program::splashWindow()
{
    return *d->splash;
}
InfoWindow &Program::infoWindow()
{
    return *d->info;
}
DonationWindow &Program::donationWindow()
{
    return *d->donation;
}
AppContext &Program::context()
{
    return d->context;
}
Settings &Program::settings()
{
    return *d->settings;
}

void Program::close()
{
    // Before start-up has finished there is no shown main window to close.
    if (d->running)
        d->main->close();
}

bool Program::isRunning() const
{
    return d->running;
}

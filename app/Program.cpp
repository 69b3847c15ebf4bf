/*
 * Builds, and can rebuild, the whole running program. State owns the data store, texts, search,
 * settings and every window, and AppContext hands references to these to the windows. start()
 * makes the main window first and gives up if the data folder is locked. Otherwise it shows a
 * splash while the other windows, settings, keys and window positions are set up, then keeps the
 * splash up for the platform's pause. restart() throws the whole State away and builds a new one
 * on the same Platform.
 */
#include "app/Program.h"

#include "about/AboutTab.h"
#include "about/Donation.h"
#include "about/WCIU.h"
#include "app/DeskKeys.h"
#include "app/Dizevadi.h"
#include "app/RememberedPlaces.h"
#include "app/ScreenFit.h"
#include "app/Settings.h"
#include "app/Splash.h"
#include "browse/Search.h"
#include "common/ErrorReport.h"
#include "common/LanguageTexts.h"
#include "planner/DatePicker.h"
#include "print/Printer.h"
#include "store/AppContext.h"
#include "store/Database.h"
#include "store/Favourites.h"
#include "store/NameCollation.h"
#include "store/RecipePage.h"
#include "store/RecipeSearch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

struct Program::State {
    // Members are initialised in declaration order, not in the order written here. texts and store
    // exist before display uses them, and context comes last, holding references to the members
    // above it.
    explicit State(Platform p)
        : platform(std::move(p)), store(platform.dataFolder), favourites(platform.dataFolder),
          display(store, texts), search(store),
          context{platform, platform.dataFolder, store, texts, favourites, display, search, names}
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
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm6> splash;
    std::unique_ptr<TInfoForm> info;
    std::unique_ptr<TForm14> donation;
    std::unique_ptr<TForm2> searchDialog;
    std::unique_ptr<TForm3> dateDialog;
    std::unique_ptr<TForm4> print;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<RememberedPlaces> places;
    bool running = false;
};

Program::Program(Platform platform) : d(std::make_unique<State>(std::move(platform))) { start(); }

void Program::start()
{
    d->main = std::make_unique<TForm1>(d->context);
    // A locked store ends start() early with running still false, so isRunning() reports the
    // refusal and main() exits with 1.
    try {
        d->main->FormCreate();
    } catch (const StoreLockedError &error) {
        d->platform.showMessage(error.text());
        return;
    }
    d->main->FillFontList();

    d->splash = std::make_unique<TForm6>();
    d->info = std::make_unique<TInfoForm>(d->context);
    d->donation = std::make_unique<TForm14>(d->context);
    d->splash->show();
    d->splash->repaint();

    d->searchDialog = std::make_unique<TForm2>(d->context);
    d->dateDialog = std::make_unique<TForm3>(d->context);
    d->print = std::make_unique<TForm4>(d->context);
    d->settings = std::make_unique<Settings>(d->context, *d->main, *d->searchDialog, *d->dateDialog, *d->print);
    d->main->connectWindows(*d->settings, *d->searchDialog, *d->dateDialog, *d->print, *d->info, *d->donation);
    runReportingErrors(d->platform, [this] { d->settings->FormCreate(); });
    installDeskKeys(*d->main, *d->searchDialog, {d->print.get(), d->info.get(), d->donation.get()});
    d->places = std::make_unique<RememberedPlaces>(d->context.dataDir, *d->main);
    runReportingErrors(d->platform, [this] { d->places->restore(); });

    d->main->prepareInBackground();
    // The pause is timed from here, so time spent in duringSplashPause counts towards it. For
    // example, a 1500 ms pause with a 400 ms hook sleeps 1100 ms, and a hook that runs longer than
    // the pause gives a sleep of zero.
    QElapsedTimer pause;
    pause.start();
    if (d->platform.duringSplashPause)
        d->platform.duringSplashPause();
    QThread::msleep(ulong(std::max<qint64>(0, d->platform.splashPauseMs - pause.elapsed())));
    d->splash->close();
    d->running = true;
    d->main->onCloseQuery = [this] {
        // The places first: saving the settings applies the language again, which resets the lists.
        runEveryStep({[this] { d->places->save(); }, [this] { d->settings->SaveSettings(); }});
    };
    // The other windows never outlive the main window: closing it ends the program.
    QObject::connect(d->main.get(), &TForm1::closed, d->main.get(), [this] {
        // The side windows are closed explicitly before the event loop is told to quit.
        for (QWidget *window : std::initializer_list<QWidget *>{d->searchDialog.get(), d->dateDialog.get(),
                                                                 d->print.get(), d->info.get(), d->donation.get()})
            window->close();
        QCoreApplication::quit();
    });
    QObject::connect(d->main->aboutTab(), &AboutTab::collectionRestored, d->main.get(), [this] {
        // The restart is queued, so it runs after this signal's handler has returned and not while
        // the about tab that emitted the signal is destroyed by restart().
        QMetaObject::invokeMethod(&m_restarts, [this] { restart(); }, Qt::QueuedConnection);
    });
    d->main->show();
    // Only now does the window have its frame, which must fit as well.
    moveIntoScreen(*d->main);
    // The main window's load problems and the store's damage report are joined into one message,
    // separated by blank lines.
    QStringList problems = d->main->loadProblems();
    if (const QString report = d->store.damageReport(); !report.isEmpty())
        problems << report;
    if (!problems.isEmpty())
        d->platform.showMessage(problems.join(QStringLiteral("\n\n")));
}

Program::~Program() = default;

void Program::restart()
{
    // Platform is copied out first because d.reset() destroys the State that holds it.
    Platform platform = d->platform;
    // The old store lets go of the data folder's lock before the new one takes it; closing the window
    // instead would save the old settings over the restored ones.
    d.reset();
    d = std::make_unique<State>(std::move(platform));
    start();
    // When the new start is refused, no main window exists to end the event loop, so the program
    // quits here.
    if (!d->running)
        QCoreApplication::quit();
}

// After a refused start only the main window exists; the other pointers are null then.
TForm1 &Program::mainWindow() { return *d->main; }
TForm2 &Program::searchDialog() { return *d->searchDialog; }
TForm3 &Program::dateDialog() { return *d->dateDialog; }
TForm4 &Program::printWindow() { return *d->print; }
TForm6 &Program::splashWindow() { return *d->splash; }
TInfoForm &Program::infoWindow() { return *d->info; }
TForm14 &Program::donationWindow() { return *d->donation; }
AppContext &Program::context() { return d->context; }
Settings &Program::settings() { return *d->settings; }

void Program::close()
{
    // After a refused start the main window was never shown, so closing does nothing.
    if (d->running)
        d->main->close();
}

bool Program::isRunning() const { return d->running; }

#pragma once

#include "ui/common/Platform.h"

#include <QObject>

#include <memory>

struct AppContext;
class Settings;
class MainWindow;
class DonationWindow;
class SearchWindow;
class DatePickerWindow;
class PrintWindow;
class SplashWindow;
class InfoWindow;

// Runs the start-up sequence; owns every window and the program's state until destroyed.
class Program {
public:
    explicit Program(Platform platform);
    ~Program();

    MainWindow &mainWindow();
    SearchWindow &searchDialog();
    DatePickerWindow &dateDialog();
    PrintWindow &printWindow();
    SplashWindow &splashWindow();
    InfoWindow &infoWindow();
    DonationWindow &donationWindow();
    AppContext &context();
    Settings &settings();

    void close(); // what closing the main window does

    // False when the start-up was refused (another copy holds the data folder).
    bool isRunning() const;

private:
    void start();
    // After a restore every window is made anew on the restored data folder, as at start-up.
    void restart();

    struct State;
    std::unique_ptr<State> d;
    QObject m_restarts; // the context of a queued restart: dropped when the program ends first
};

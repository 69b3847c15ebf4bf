#pragma once

#include "core/online/SmtpSettings.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

class HtmlView;
class QDialog;
class QWidget;

// Everything the program takes from the outside world, so a test can run it in-process.
struct Platform {
    QString dataFolder;     // DataDir: where the collection lives, trailing '/'
    QString languageFolder; // the "Languages" folder, trailing '/'
    QString serverRoot;     // ServerRoot, ends with '/'
    SmtpSettings smtp;
    std::function<HtmlView *(QWidget *parent, const QString &objectName)> createHtmlView; // names its widget
    std::function<int(QDialog &)> execModal;          // every modal dialog is run through this
    std::function<void(const QString &)> showMessage; // every message box that tells, not warns
    // A failure's message box, with the warning icon; without it showMessage shows failures too.
    std::function<void(const QString &)> showProblem;
    std::function<void(const QUrl &)> openUrl; // the system's handler for web addresses
    std::function<QDateTime()> now;            // "today" for the calendars
    int splashPauseMs = 1000;
    // Work of the window thread that may wait for the splash pause, which the user waits anyway.
    std::function<void()> duringSplashPause;
    // Throws Error when the data folder cannot be made.
    static Platform real(const QString &executablePath);
};

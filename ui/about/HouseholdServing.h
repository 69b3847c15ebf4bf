#pragma once

#include "core/common/Language.h"

#include <QObject>

struct AppContext;
class HouseholdServer;
class QPushButton;
class ServeWindow;

// Serving from the running window: the About tab's ServeButton starts and stops it, the serving
// window shows where to open it. The server answers on threads of its own.
class HouseholdServing : public QObject {
    Q_OBJECT
public:
    // The button is checked while serving; the window's parent is the main window.
    HouseholdServing(AppContext &context, QPushButton *button, QWidget *windowParent);
    ~HouseholdServing() override;

    void start(); // on port 8770, or a free one when that is taken
    void stop();
    bool isServing() const;
    void setWordsLanguage(Language language);

    HouseholdServer &server() { return *m_server; }
    ServeWindow &window() { return *m_window; }

private:
    void showAddress();

    AppContext &m_context;
    QPushButton *m_button;
    HouseholdServer *m_server;
    ServeWindow *m_window;
    Language m_language = Language::English;
};

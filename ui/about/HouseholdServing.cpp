/*
 * Ties a checkable serve button to a household server and its address window. Checking the button
 * starts the server and shows the address; unchecking it or closing the window stops the server.
 * Both the server and the window hang off the given parent, and after each start or stop the
 * button's checked state is set to match the outcome.
 */
#include "ui/about/HouseholdServing.h"

#include "core/common/Error.h"
#include "core/serve/HomeAddress.h"
#include "core/serve/HouseholdServer.h"
#include "core/serve/ServeWords.h"
#include "ui/about/ServeWindow.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"

#include <QPushButton>

namespace {

constexpr quint16 kDefaultPort = 8770;

} // namespace

HouseholdServing::HouseholdServing(AppContext &context, QPushButton *button, QWidget *windowParent)
    : QObject(windowParent), m_context(context), m_button(button),
      m_server(new HouseholdServer(context.dataDir, context.platform.languageFolder, this)),
      m_window(new ServeWindow(windowParent))
{
    m_button->setCheckable(true);
    // clicked carries the new checked state, so this one connection both starts and stops the
    // server.
    connect(m_button, &QPushButton::clicked, this, [this](bool on) { on ? start() : stop(); });
    connect(m_window, &ServeWindow::closed, this, &HouseholdServing::stop);
    connect(m_window, &ServeWindow::newKeyRequested, this, [this] {
        // A new key makes the shown address stale, so the window is given the new one. Errors are
        // reported to the user instead of thrown.
        runReportingErrors(m_context.platform, [this] {
            m_server->renewKey();
            showAddress();
        });
    });
}

HouseholdServing::~HouseholdServing()
{
    // Stops the server before the QObject children, the server among them, are deleted.
    m_server->stop();
}

void HouseholdServing::start()
{
    try {
        try {
            m_server->start(QStringLiteral("0.0.0.0"), kDefaultPort);
        } catch (const Error &) {
            // Port 0 lets the system pick a free port; showAddress reads the actual port back from
            // the server.
            m_server->start(QStringLiteral("0.0.0.0"), 0); // another program has the usual port
        }
    } catch (const Error &error) {
        // Clicking had already checked the button, so it is unchecked again because nothing is
        // serving.
        m_button->setChecked(false);
        tellProblem(m_context.platform, serveWords(m_language).serveFailed + u'\n' + error.text());
        return;
    }
    m_button->setChecked(true);
    showAddress();
    m_window->show();
    m_window->raise();
}

void HouseholdServing::stop()
{
    m_server->stop();
    m_button->setChecked(false);
    m_window->hide();
}

bool HouseholdServing::isServing() const
{
    return m_server->isServing();
}

void HouseholdServing::setWordsLanguage(Language language)
{
    m_language = language;
    // The server gets the language as the name German or English; every language but German
    // becomes English.
    m_server->setLanguage(language == Language::German ? QStringLiteral("German")
                                                       : QStringLiteral("English"));
    m_window->setWordsLanguage(language);
}

void HouseholdServing::showAddress()
{
    m_window->showAddress(HouseholdServer::openAddress(homeAddressFor(QStringLiteral("0.0.0.0")),
                                                       m_server->port(), m_server->key()));
}

/*
 * Builds the Platform the program runs with outside tests: folders come from the executable's
 * location, the server root and mail settings from compile-time macros, and each function member
 * is bound to a Qt dialog, the desktop's URL handler or the system clock.
 */
#include "ui/common/Platform.h"

#include "core/common/ProgramFolders.h"
#include "ui/common/WebHtmlView.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>

Platform Platform::real(const QString &executablePath)
{
    Platform platform;
    const ProgramFolders folders = ProgramFolders::forExecutable(executablePath);
    platform.dataFolder = folders.data;
    platform.languageFolder = folders.languages;
    platform.serverRoot = QStringLiteral(SAFFIN_SERVER_ROOT);
    platform.smtp.host = QStringLiteral(SAFFIN_SMTP_HOST);
    platform.smtp.port = SAFFIN_SMTP_PORT;
    platform.smtp.user = QStringLiteral(SAFFIN_SMTP_USER);
    platform.smtp.password = QStringLiteral(SAFFIN_SMTP_PASSWORD);
    platform.smtp.sender = QStringLiteral(SAFFIN_SMTP_SENDER);
    platform.smtp.recipient = QStringLiteral(SAFFIN_SMTP_RECIPIENT);
    // Must be set before createHtmlView below, whose lambda copies execModal when it captures it;
    // set later, every view would get an empty function.
    platform.execModal = [](QDialog &dialog) { return dialog.exec(); };
    // Only the community view shows web pages; every other view shows pages made from recipe text.
    platform.createHtmlView = [execModal = platform.execModal](QWidget *parent,
                                                               const QString &objectName) -> HtmlView * {
        // The object name alone picks the content kind, so any other name gets the locked-down
        // local page.
        const auto content = objectName == QLatin1String("EmbeddedWB2") ? WebHtmlView::Content::WebPages
                                                                        : WebHtmlView::Content::LocalPages;
        return new WebHtmlView(parent, objectName, content, execModal);
    };
    // Loads the pages of views that were asked to navigate before they were first shown.
    platform.duringSplashPause = [] { WebHtmlView::loadWaitingPages(); };
    platform.showMessage = [](const QString &text) {
        QMessageBox::information(nullptr, QStringLiteral("Saffin"), text);
    };
    platform.showProblem = [](const QString &text) {
        QMessageBox::warning(nullptr, QStringLiteral("Saffin"), text);
    };
    platform.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    platform.now = [] { return QDateTime::currentDateTime(); };
    return platform;
}

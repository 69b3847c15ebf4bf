#include "ui/common/WebHtmlView.h"

#include "core/common/Error.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A page longer than this to load or print is treated as a failed preview, not waited for forever.
constexpr int kTimeoutMs = 30000;

QString canonicalOrClean(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// Lets through only local files inside the folder of the page on show: a recipe's text must not
// reach the network or read other files on the disk.
class PageFolderInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setPage(const QUrl &page)
    {
        QString folder;
        if (page.isLocalFile())
            folder = canonicalOrClean(QFileInfo(page.toLocalFile()).absolutePath());
        const QMutexLocker lock(&m_mutex);
        m_folder = folder;
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        bool allowed = false;
        if (url.isLocalFile()) {
            const QString path = canonicalOrClean(url.toLocalFile());
            const QMutexLocker lock(&m_mutex);
            allowed = !m_folder.isEmpty() &&
                      (path == m_folder ||
                       path.startsWith(m_folder.endsWith(QLatin1Char('/')) ? m_folder
                                                                           : m_folder + QLatin1Char('/')));
        }
        info.block(!allowed);
    }

private:
    QMutex m_mutex;
    QString m_folder;
};

// A recipe page may only go to other local pages or the blank page, never to the web. The folder
// whose files it may load follows the program's own navigations and the history, never the page's.
class LocalPage : public QWebEnginePage {
public:
    LocalPage(QWebEngineProfile *profile, PageFolderInterceptor *interceptor, QObject *parent)
        : QWebEnginePage(profile, parent), m_interceptor(interceptor)
    {
    }

    void showing(const QUrl &url) { m_interceptor->setPage(url); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!url.isLocalFile() && url != QUrl(QStringLiteral("about:blank")))
            return false;
        if (isMainFrame && type == NavigationTypeBackForward)
            showing(url);
        return true;
    }

private:
    PageFolderInterceptor *m_interceptor;
};

// A profile must outlive its pages: this goes with the view and deletes the page, then the profile.
class PageOwner : public QObject {
public:
    PageOwner(QWebEnginePage *page, QWebEngineProfile *profile, QObject *parent)
        : QObject(parent), m_page(page), m_profile(profile)
    {
    }
    ~PageOwner() override
    {
        delete m_page;
        delete m_profile;
    }

private:
    QWebEnginePage *m_page;
    QWebEngineProfile *m_profile;
};

// Runs an action when the watched widget gets an event of one type (about to be shown, a new palette).
class EventWatcher : public QObject {
public:
    EventWatcher(QEvent::Type type, std::function<void()> action, QObject *parent)
        : QObject(parent), m_type(type), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_action();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

const char kPaletteScriptName[] = "saffin-palette";

// A style sheet for the screen only, put in by the application's own script world (which runs where
// the page's JavaScript is off) as soon as the page has its root element, so no white shows first.
QString paletteScript(const QPalette &palette)
{
    const QString css =
        QStringLiteral("@media screen{html,body{background:%1 !important;color:%2 !important}"
                       "font[color]{color:inherit !important}a:link{color:%3 !important}"
                       "a:visited{color:%4 !important}}")
            .arg(palette.color(QPalette::Base).name(), palette.color(QPalette::Text).name(),
                 palette.color(QPalette::Link).name(), palette.color(QPalette::LinkVisited).name());
    return QStringLiteral(
               "(function(){var css='%1';"
               "function put(){var s=document.getElementById('%2');"
               "if(!s){s=document.createElement('style');s.id='%2';"
               "(document.head||document.documentElement).appendChild(s);}s.textContent=css;}"
               "if(document.documentElement){put();return;}"
               "new MutationObserver(function(m,o){if(document.documentElement){o.disconnect();put();}})"
               ".observe(document,{childList:true});})();")
        .arg(css, QLatin1String(kPaletteScriptName));
}

// The views with an address waiting for their page, in the order they were asked.
std::vector<WebHtmlView *> &waitingViews()
{
    static std::vector<WebHtmlView *> views;
    return views;
}

void stopWaiting(WebHtmlView *view)
{
    auto &views = waitingViews();
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

} // namespace

WebHtmlView::WebHtmlView(QWidget *parent, const QString &objectName, Content content,
                         std::function<int(QDialog &)> execModal)
    : m_view(new QWebEngineView(parent)), m_content(content), m_execModal(std::move(execModal))
{
    m_view->setObjectName(objectName);
    // Seen before the view's own handling of its showing, which would make it a page of the default kind.
    m_view->installEventFilter(new EventWatcher(
        QEvent::Show, [this] { ensurePage(); }, m_view));
    // Some views live on after their widget, which goes with its window.
    m_widgetGone = QObject::connect(m_view, &QObject::destroyed, [this] { stopWaiting(this); });
}

WebHtmlView::~WebHtmlView()
{
    QObject::disconnect(m_widgetGone);
    stopWaiting(this);
}

void WebHtmlView::loadWaitingPages()
{
    const std::vector<WebHtmlView *> views = std::exchange(waitingViews(), {});
    for (WebHtmlView *view : views)
        view->ensurePage();
}

void WebHtmlView::ensurePage()
{
    if (!m_hasPage) {
        m_hasPage = true;
        if (m_content == Content::LocalPages)
            lockDown();
        // The view starts a requested load only later and merges quick requests into one, so a request
        // counts as done once a load has ended and nothing loads any more.
        QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_view,
                         [pending = m_loadPending, page = m_view->page()](const QWebEngineLoadingInfo &info) {
                             if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus &&
                                 !page->isLoading())
                                 *pending = false;
                         });
    }
    if (!m_waitingUrl.isEmpty()) {
        stopWaiting(this);
        load(std::exchange(m_waitingUrl, QUrl()));
    }
}

void WebHtmlView::lockDown()
{
    auto *profile = new QWebEngineProfile; // no storage name: off the record
    auto *interceptor = new PageFolderInterceptor(profile);
    profile->setUrlRequestInterceptor(interceptor);
    auto *page = new LocalPage(profile, interceptor, nullptr);
    new PageOwner(page, profile, m_view);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_view->setPage(page);
    m_pageFolderChanged = [page](const QUrl &url) { page->showing(url); };
    followPalette();
    m_view->installEventFilter(new EventWatcher(
        QEvent::PaletteChange, [this] { followPalette(); }, m_view));
}

void WebHtmlView::followPalette()
{
    QWebEnginePage *page = m_view->page();
    const QString source = paletteScript(m_view->palette());
    QWebEngineScriptCollection &scripts = page->scripts();
    for (const QWebEngineScript &old : scripts.find(QLatin1String(kPaletteScriptName)))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(QLatin1String(kPaletteScriptName));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    scripts.insert(script);
    page->setBackgroundColor(m_view->palette().color(QPalette::Base));
    page->runJavaScript(source, QWebEngineScript::ApplicationWorld); // the page on show
}

QWidget *WebHtmlView::widget()
{
    return m_view;
}

QUrl WebHtmlView::urlFor(const QString &urlOrPath)
{
    const QString target = urlOrPath.trimmed();
    if (target.isEmpty())
        return {};
    if (QDir::isAbsolutePath(target))
        return QUrl::fromLocalFile(target);
    return QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
}

void WebHtmlView::navigate(const QString &urlOrPath)
{
    const QUrl url = urlFor(urlOrPath);
    if (url.isEmpty())
        return;
    *m_loadPending = true;
    if (!m_hasPage) {
        if (m_waitingUrl.isEmpty())
            waitingViews().push_back(this);
        m_waitingUrl = url; // the last request wins, as it does on a page
        return;
    }
    load(url);
}

void WebHtmlView::load(const QUrl &url)
{
    if (m_pageFolderChanged)
        m_pageFolderChanged(url);
    m_view->setUrl(url);
}

void WebHtmlView::navigateToFile(const QString &path)
{
    navigate(path);
}

void WebHtmlView::goBack()
{
    ensurePage();
    if (!m_view->history()->canGoBack())
        throw Error(QStringLiteral("There is no earlier page."));
    *m_loadPending = true;
    m_view->back();
}

void WebHtmlView::waitUntilLoaded()
{
    ensurePage();
    if (!*m_loadPending && !m_view->page()->isLoading())
        return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // Connected after the view's own handler, so the pending flag is up to date here.
    QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, &loop, [this, &loop] {
        if (!*m_loadPending)
            loop.exit(0);
    });
    timeout.start(kTimeoutMs);
    if (loop.exec() != 0)
        throw Error(QStringLiteral("The page could not be loaded for printing."));
}

void WebHtmlView::printInto(QPrinter *printer)
{
    // The view prints one job at a time; a repaint asked for meanwhile waits for the next one.
    if (m_printing)
        return;
    m_printing = true;
    ensurePage();
    const auto done = qScopeGuard([this] { m_printing = false; });
    QEventLoop loop;
    bool success = false;
    QObject::connect(m_view, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        success = ok;
        loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    m_view->print(printer);
    loop.exec();
    if (!success)
        throw Error(QStringLiteral("The page could not be printed."));
}

void WebHtmlView::printPreview()
{
    waitUntilLoaded();
    // The view prints a picture of the page; 300 dpi keeps text sharp without slowing the preview down.
    QPrinter printer;
    printer.setResolution(300);
    QPrintPreviewDialog dialog(&printer, m_view->window());
    QString failure;
    // No exception may travel through Qt's own code, so a failed painting is carried out by hand;
    // the last painting (the preview, or the print the user started from it) decides.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &failure](QPrinter *target) {
                         failure.clear();
                         try {
                             printInto(target);
                         } catch (const Error &error) {
                             failure = error.text();
                         }
                     });
    m_execModal(dialog);
    if (!failure.isEmpty())
        throw Error(failure);
}

/*
 * Runs the household web server. HouseholdServer owns an Impl that holds the access key, the
 * served recipe collection, the shopping list and the route tables, and each start hands three
 * handlers to a new HttpDaemon. Each request first passes the admit handler (a public path or a
 * valid key). Then answer looks the path up in gets or posts, and finish adds the common headers
 * and fills in bare error answers. stop moves the daemon onto an Ending thread that finishes the
 * requests under way, while their list edits reach the keeper through ListEditRelay. setLanguage
 * swaps the texts under languageMutex, and each request copies them once.
 */
#include "core/serve/HouseholdServer.h"

#include "core/common/Error.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"
#include "core/planner/CalendarFile.h"
#include "core/planner/CalendarGeometry.h"
#include "core/serve/AccessKey.h"
#include "core/serve/AwakeVideo.h"
#include "core/serve/HouseholdList.h"
#include "core/serve/HouseholdPages.h"
#include "core/serve/HttpDaemon.h"
#include "core/serve/HttpExchange.h"
#include "core/serve/KeyCheck.h"
#include "core/serve/ListEditRelay.h"
#include "core/serve/ListeningSocket.h"
#include "core/serve/PageFrame.h"
#include "core/serve/RecentRecipes.h"
#include "core/serve/ServedCollection.h"
#include "core/serve/WebManifest.h"
#include "core/store/Categories.h"
#include "core/store/Favourites.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <list>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using Request = HttpRequest;
using Response = HttpResponse;
using Handler = std::function<void(const Request &, Response &)>;

// An empty array stands for a resource that cannot be opened; the route then serves empty content.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages give way to the window: each server thread runs at a lower priority from its first
// request on.
void yieldToTheWindow()
{
    // The thread_local static calls setpriority once per thread. On Linux, passing gettid with
    // PRIO_PROCESS lowers only the calling thread, to niceness 10.
    static thread_local const bool lowered = ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10) == 0;
    Q_UNUSED(lowered);
}

// What a device without the key may fetch: the look of the page that refuses it, and what a home
// screen asks for without sending the key along.
bool isPublic(const QByteArray &path)
{
    // The icon paths are built from the same kHomeScreenIconSizes as the icon routes in route, so
    // the two sets match.
    if (path == "/style.css" || path == "/manifest.webmanifest")
        return true;
    for (const int size : kHomeScreenIconSizes)
        if (path == "/icon-" + QByteArray::number(size) + ".png")
            return true;
    return false;
}

// Phones' media players ask for the video in parts and refuse to play without them; one plain range
// is answered, anything else (several ranges, a suffix, nonsense) gets the whole, which cannot grow.
void sendWithOneRange(const Request &request, Response &response, const QByteArray &content,
                      const QByteArray &type)
{
    response.setContent(content, type);
    const QByteArray range = request.header("Range").trimmed();
    // Only "bytes=" with a single range is taken up. "bytes=0-1,4-5" falls through to the whole
    // content, which is already set.
    if (!range.startsWith("bytes=") || range.contains(','))
        return;
    const QList<QByteArray> ends = range.mid(6).split('-');
    bool firstOk = false, lastOk = true;
    // For "bytes=100-", first is 100 and last falls to size - 1. For "bytes=-500", ends[0] is
    // empty, toLongLong fails, and the whole content is sent.
    const qsizetype first = ends.size() == 2 ? ends[0].toLongLong(&firstOk) : -1;
    const qsizetype last =
        ends.size() == 2 && !ends[1].isEmpty() ? ends[1].toLongLong(&lastOk) : content.size() - 1;
    if (!firstOk || !lastOk || first < 0 || first > last || first >= content.size())
        return;
    // A last byte past the end is cut back to it: on 1000 bytes, "bytes=900-5000" answers with
    // 900-999/1000.
    const qsizetype end = std::min(last, content.size() - 1);
    response.status = 206;
    response.setHeader("Content-Range", "bytes " + QByteArray::number(first) + '-' + QByteArray::number(end) +
                                            '/' + QByteArray::number(content.size()));
    response.setContent(content.mid(first, end - first + 1), type);
}

bool isCategory(int dimension, int value)
{
    // There are six dimensions, each with its own count in CategoryValueCounts. The 0 that
    // numberParam gives for a missing d or v is never a category.
    return dimension >= 1 && dimension <= 6 && value >= 1 &&
           value <= CategoryValueCounts[size_t(dimension - 1)];
}

// Connections in all: well within the usual 1,024 open files, so a crowd of devices never takes the
// descriptors the rest of the program needs.
unsigned connectionsInAll()
{
    rlimit files{};
    // A failing getrlimit counts as 1,024. For 1,024 the result is 1024 / 4 = 256. For 100,000 the
    // 25,000 is clamped to 512, and below 128 the floor of 32 holds.
    const rlim_t open = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 1024;
    return unsigned(std::clamp<rlim_t>(open / 4, 32, 512));
}

// A server stopped but still finishing the requests under way, on a thread of its own.
struct Ending {
    std::thread thread;
    // The flag is shared with the thread, which sets it as its last step, so forgetEnded can test
    // it without blocking.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

ShownAmounts shownAmounts(const HttpRequest &request)
{
    return {factorParam(request), measuresParam(request)};
}

} // namespace

// The server's state behind HouseholdServer. keyCheck and recent are declared after key and
// dataDir because their initialisers use those members, and members are built in declaration
// order.
struct HouseholdServer::Impl {
    HouseholdServer &owner;
    QString dataDir, languageDir;
    AccessKey key;
    KeyCheck keyCheck{key};
    ServedCollection collection;
    HouseholdList list;
    RecentRecipes recent{dataDir};
    // Read from the Qt resources once, when Impl is built.
    const QByteArray script = resource(QStringLiteral(":/saffin/serve/app.js"));
    const QByteArray style = resource(QStringLiteral(":/saffin/serve/style.css"));

    mutable std::mutex languageMutex;
    Language language = Language::English;
    LanguageTexts texts;

    HttpDaemon::Limits limits;
    ListEditRelay listEdits{owner}; // to the server's own thread
    QHash<QByteArray, Handler> gets, posts;
    std::unique_ptr<HttpDaemon> daemon; // while serving
    std::thread warming;                // while serving
    // A std::list keeps references to an Ending valid while other entries are added and erased,
    // which stop relies on.
    std::list<Ending> ending;
    quint16 port = 0;

    Impl(HouseholdServer &o, QString data, QString languages)
        : owner(o), dataDir(std::move(data)), languageDir(std::move(languages)), key(dataDir),
          collection(dataDir), list(dataDir)
    {
    }

    // A copy of the language and its texts; page() builds the PageLanguage that the page functions
    // take.
    struct Words {
        Language language;
        LanguageTexts texts;
        PageLanguage page() const { return {language, serveWords(language), texts}; }
    };
    // The texts are copied out under the lock, so a request keeps one language from start to end
    // even if setLanguage runs meanwhile.
    Words words() const
    {
        const std::lock_guard lock(languageMutex);
        return {language, texts};
    }

    template <typename Answer> Handler page(Answer answer)
    {
        // An Error thrown by a page's answer becomes a 500 page with the error's text in the
        // current language.
        return [this, answer](const Request &request, Response &response) {
            const Words now = words();
            const PageLanguage in = now.page();
            try {
                answer(request, response, in);
            } catch (const Error &error) {
                sendPage(response, 500, messagePage(in.words, in.words.failedTitle, error.text()));
            }
        };
    }

    template <typename Answer> Handler form(Answer answer)
    {
        return page([answer](const Request &request, Response &response, const PageLanguage &in) {
            // Every POST route goes through form, so a request from another origin is refused
            // before it ticks, adds or removes anything.
            if (!KeyCheck::sameOrigin(request)) {
                sendPage(response, 403,
                         messagePage(in.words, in.words.forbiddenTitle, in.words.forbiddenText));
                return;
            }
            answer(request, response, in);
        });
    }

    void notFound(Response &response, const PageLanguage &in)
    {
        sendPage(response, 404, messagePage(in.words, in.words.notFound, in.words.notFoundText));
    }

    std::optional<int> recipeNamed(CollectionSnapshot &snapshot, const Request &request)
    {
        const QByteArray name = param(request, "name");
        // A missing or empty name counts as not found without searching the collection.
        return name.isEmpty() ? std::nullopt : snapshot.find(name);
    }

    void route()
    {
        gets.insert("/", page([this](const Request &request, Response &response, const PageLanguage &in) {
                        // Favourites are read from disk on each home page request, so changes made
                        // in the window show at the next load.
                        FavouriteNames favourites(dataDir);
                        favourites.load();
                        sendPage(response, 200,
                                 homePage(in, *collection.current(), favourites.names(), recent.names(),
                                          QString::fromUtf8(param(request, "q")),
                                          numberParam(request, "from", 0)));
                    }));
        gets.insert(
            "/category", page([this](const Request &request, Response &response, const PageLanguage &in) {
                const int dimension = numberParam(request, "d", 0), value = numberParam(request, "v", 0);
                if (isCategory(dimension, value))
                    sendPage(response, 200,
                             categoryPage(in, *collection.current(), dimension, value,
                                          numberParam(request, "from", 0)));
                else
                    notFound(response, in);
            }));
        gets.insert("/recipe",
                    page([this](const Request &request, Response &response, const PageLanguage &in) {
                        // One snapshot is used for both the lookup and the page, so record indexes
                        // the same collection it was found in.
                        const auto snapshot = collection.current();
                        if (const std::optional<int> record = recipeNamed(*snapshot, request)) {
                            // Only recipes that were actually found are recorded as recently
                            // opened.
                            recent.opened(param(request, "name"));
                            sendPage(response, 200,
                                     recipePage(in, *snapshot, *record, shownAmounts(request),
                                                request.hasParam("added")));
                        } else
                            notFound(response, in);
                    }));
        gets.insert("/cook", page([this](const Request &request, Response &response, const PageLanguage &in) {
                        const auto snapshot = collection.current();
                        if (const std::optional<int> record = recipeNamed(*snapshot, request))
                            sendPage(response, 200,
                                     cookPage(in, *snapshot, *record, shownAmounts(request),
                                              numberParam(request, "step", 1)));
                        else
                            notFound(response, in);
                    }));
        gets.insert("/picture",
                    page([this](const Request &request, Response &response, const PageLanguage &in) {
                        const auto snapshot = collection.current();
                        const std::optional<int> record = recipeNamed(*snapshot, request);
                        const std::optional<QByteArray> picture =
                            record ? snapshot->pictureOf(*record) : std::nullopt;
                        // Returning the void call of notFound ends the handler before the content
                        // is set.
                        if (!picture)
                            return notFound(response, in);
                        response.setContent(*picture, "image/jpeg");
                    }));
        gets.insert("/list", page([this](const Request &, Response &response, const PageLanguage &in) {
                        sendPage(response, 200, listPage(in, list.lines()));
                    }));
        posts.insert(
            "/list/tick", form([this](const Request &request, Response &response, const PageLanguage &) {
                // A missing line number gives -1, which setTicked refuses. Its result is not
                // checked, and the list is shown again either way, so a tick sent for a list that
                // changed meanwhile only shows the current state.
                list.setTicked(numberParam(request, "line", -1), QString::fromUtf8(param(request, "text")),
                               param(request, "ticked") == "1");
                redirect(response, QStringLiteral("/list"));
            }));
        posts.insert("/list/add",
                     form([this](const Request &request, Response &response, const PageLanguage &in) {
                         const auto snapshot = collection.current();
                         const std::optional<int> record = recipeNamed(*snapshot, request);
                         if (!record)
                             return notFound(response, in);
                         const ShownAmounts shown = shownAmounts(request);
                         const QByteArray name = snapshot->store().line(*record, FieldName).toByteArray();
                         list.addRecipe(name, listIngredientsOf(*snapshot, *record, shown));
                         // listChanged tells the owner that the list text changed through a page.
                         emit owner.listChanged();
                         // The measures go into the address only when they are not AsWritten, so
                         // the recipe page comes back with the same amounts shown.
                         const QString measures =
                             shown.measures == MeasureSystem::AsWritten
                                 ? QString()
                                 : QStringLiteral("&measures=%1").arg(measureSystemName(shown.measures));
                         // added=1 reaches recipePage through hasParam("added") after the
                         // redirect.
                         redirect(response, QStringLiteral("/recipe?name=%1&factor=%2%3&added=1")
                                                .arg(urlPart(name), QString::number(shown.factor), measures));
                     }));
        posts.insert("/list/remove", form([this](const Request &, Response &response, const PageLanguage &) {
                         // Nothing is signalled when no line was ticked, since the list is
                         // unchanged.
                         if (list.removeTicked() > 0)
                             emit owner.listChanged();
                         redirect(response, QStringLiteral("/list"));
                     }));
        gets.insert("/plan", page([this](const Request &, Response &response, const PageLanguage &in) {
                        // A missing calendar file gives an empty calendar and so the empty-plan
                        // message.
                        const CalendarItems items(CalendarFile(dataDir).load().value_or(QList<QByteArray>()));
                        sendPage(response, 200,
                                 planPage(in, *collection.current(), items, QDate::currentDate()));
                    }));
        gets.insert("/app.js", [this](const Request &, Response &response) {
            response.setContent(script, "text/javascript; charset=utf-8");
        });
        gets.insert("/style.css", [this](const Request &, Response &response) {
            response.setContent(style, "text/css; charset=utf-8");
        });
        gets.insert("/awake.mp4", [](const Request &request, Response &response) {
            sendWithOneRange(request, response, awakeVideo(), "video/mp4");
        });
        gets.insert("/manifest.webmanifest", [this](const Request &, Response &response) {
            response.setContent(webManifest(serveWords(words().language)), "application/manifest+json");
        });
        // Each icon is read once here and captured by value in its own handler.
        for (const int size : kHomeScreenIconSizes)
            gets.insert("/icon-" + QByteArray::number(size) + ".png",
                        [icon = resource(QStringLiteral(":/saffin/serve/icon-%1.png").arg(size))](
                            const Request &, Response &response) { response.setContent(icon, "image/png"); });
    }

    void answer(const Request &request, Response &response) const
    {
        static const QList<QByteArray> otherMethods = {"PUT", "DELETE", "OPTIONS", "PATCH", "CONNECT"};
        // HEAD uses the GET routes; any method other than GET, HEAD or POST has no table.
        const QHash<QByteArray, Handler> *routes = request.method == "GET" || request.method == "HEAD" ? &gets
                                                   : request.method == "POST" ? &posts
                                                                              : nullptr;
        // When there is no table, found is only a placeholder and is never dereferenced.
        const auto found = routes ? routes->constFind(request.path) : gets.cend();
        // An unknown path gets 404, and so do PUT, DELETE, OPTIONS, PATCH and CONNECT. Any other
        // method gets 400.
        if (routes && found != routes->cend())
            (*found)(request, response);
        else // a method no page takes is a request the server does not know
            response.status = routes || otherMethods.contains(request.method) ? 404 : 400;
    }

    // Every answer carries the same strict headers, and a refusal without a page of its own gets one.
    void finish(Response &response) const
    {
        // Referrers stay on the server, where the first address carried the key; its own forms then
        // carry their origin, which sameOrigin checks.
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Content-Security-Policy", kContentSecurityPolicy},
                 {"X-Content-Type-Options", "nosniff"},
                 {"X-Frame-Options", "DENY"},
                 {"Referrer-Policy", "same-origin"},
                 {"Cache-Control", "no-store"}})
            response.setHeader(name, value);
        // Answers below 400 and errors that already have a body are left as they are; only a bare
        // error status, such as 404 or 400 from answer, gets a page.
        if (response.status < 400 || !response.body.isEmpty())
            return;
        const ServeWords &w = serveWords(words().language);
        // A 404 gets the not-found page; any other error shows its status number as the page's
        // text.
        sendPage(response, response.status,
                 response.status == 404 ? messagePage(w, w.notFound, w.notFoundText)
                                        : messagePage(w, w.failedTitle, QString::number(response.status)));
    }

    // The stopped servers that have finished are let go, so that serving on and off keeps none.
    void forgetEnded()
    {
        for (auto stopped = ending.begin(); stopped != ending.end();)
            if (*stopped->done) {
                // The join cannot take long here, since done is set as the thread's last step.
                stopped->thread.join();
                stopped = ending.erase(stopped);
            } else {
                ++stopped;
            }
    }

    // Waits for the stopped servers to finish; their edits of the list are applied here meanwhile,
    // as this thread cannot take them from its events now.
    void waitForEnding()
    {
        for (Ending &stopped : ending) {
            while (!*stopped.done) {
                // Edits that arrive are applied on each pass, about every millisecond, until the
                // stopped server reports done.
                listEdits.applyWaiting();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            stopped.thread.join();
        }
        ending.clear();
        // A last pass applies edits queued after the final done check.
        listEdits.applyWaiting();
    }
};

HouseholdServer::HouseholdServer(QString dataDir, QString languageDir, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>(*this, std::move(dataDir), std::move(languageDir)))
{
    // The limits are set here, before any start passes them to a daemon.
    d->limits.connections = connectionsInAll();
    d->route();
}

HouseholdServer::~HouseholdServer()
{
    stop();
    // stop only hands the daemon to an Ending thread; waiting here keeps any such thread from
    // outliving the Impl its handlers point into.
    d->waitForEnding();
}

quint16 HouseholdServer::start(const QString &address, quint16 port)
{
    // A server that is running is stopped first, so start also restarts on a new address or port.
    stop();
    // The key is loaded, made, or made private before any request can arrive. If loadOrCreate
    // throws Error, the server stays stopped.
    d->key.loadOrCreate();
    auto socket =
        std::make_unique<ListeningSocket>(address.isEmpty() ? QStringLiteral("0.0.0.0") : address, port);
    // The port is read from the socket rather than taken from the argument.
    const quint16 listening = socket->port();
    HttpDaemon::Handlers handlers{
        [this](const Request &request, Response &response) {
            yieldToTheWindow();
            // Public paths skip the key check entirely.
            return isPublic(request.path) ||
                   d->keyCheck.admit(request, response, serveWords(d->words().language));
        },
        [this](const Request &request, Response &response) { d->answer(request, response); },
        [this](Response &response) { d->finish(response); }};
    d->daemon = std::make_unique<HttpDaemon>(std::move(socket), d->limits, std::move(handlers));
    d->port = listening;
    // A first search indexes the words of the whole collection: done now, not while a phone waits.
    d->warming = std::thread([snapshot = d->collection.current()] {
        yieldToTheWindow();
        snapshot->search(QStringLiteral("a"));
    });
    return d->port;
}

void HouseholdServer::stop()
{
    // Stopping a server that is not serving does nothing.
    if (!d->daemon)
        return;
    // Listening stops at once, so no new connection is taken while the old requests finish.
    d->daemon->stopListening();
    // Ending threads of earlier stops that have finished are let go before a new one is added.
    d->forgetEnded();
    // The requests under way are finished on another thread: the caller, a window perhaps, never
    // waits for them. Their edits of the list still reach the keeper through this thread's events.
    Ending &stopped = d->ending.emplace_back();
    stopped.thread = std::thread(
        [daemon = std::move(d->daemon), warming = std::move(d->warming), done = stopped.done]() mutable {
            daemon.reset();
            if (warming.joinable())
                warming.join();
            *done = true;
        });
    // A port of 0 is what port() reports while not serving.
    d->port = 0;
}

bool HouseholdServer::isServing() const
{
    return d->daemon != nullptr;
}

quint16 HouseholdServer::port() const
{
    return d->port;
}

QByteArray HouseholdServer::key() const
{
    // Empty until start or renewKey has set a key.
    return d->key.current();
}

QByteArray HouseholdServer::renewKey()
{
    // AccessKey stores the new key under its mutex before returning it.
    return d->key.renew();
}

void HouseholdServer::setLanguage(const QString &languageName)
{
    LanguageTexts texts;
    // For "German" the file is languageDir + "German.txt".
    const QString path = d->languageDir + languageName + QStringLiteral(".txt");
    try {
        // A name from "Lang.ini" that leads out of the language folder reads no file.
        if (isLanguageName(languageName) && QFileInfo::exists(path))
            texts.load(path);
    } catch (const Error &) {
        // The built-in English texts stand in for a file that cannot be read.
    }
    const std::lock_guard lock(d->languageMutex);
    // Language and texts are swapped together under the lock, so a request never sees one without
    // the other.
    d->language = languageNamed(languageName);
    d->texts = texts;
}

void HouseholdServer::setListKeeper(HouseholdList::Keeper keeper)
{
    d->listEdits.setKeeper(std::move(keeper));
    // With a keeper, list edits go through the relay to that keeper; without one, the list falls
    // back to writing its own file.
    if (d->listEdits.hasKeeper())
        d->list.setKeeper([this](const HouseholdList::Edit &edit) { d->listEdits.keep(edit); });
    else
        d->list.setKeeper({});
}

void HouseholdServer::setReadTimeout(std::chrono::milliseconds timeout)
{
    // Stored in limits, which start hands to each new daemon.
    d->limits.idle = timeout;
}

void HouseholdServer::setRequestTimeLimit(std::chrono::milliseconds limit)
{
    d->limits.wholeRequest = limit;
}

QString HouseholdServer::openAddress(const QString &host, quint16 port, const QByteArray &key)
{
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return QStringLiteral("http://%1:%2/?key=%3")
        .arg(shownHost, QString::number(port), QString::fromLatin1(key));
}

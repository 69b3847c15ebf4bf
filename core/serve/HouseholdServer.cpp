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
#include "core/serve/HttpExchange.h"
#include "core/serve/KeyCheck.h"
#include "core/serve/ListEditRelay.h"
#include "core/serve/PageFrame.h"
#include "core/serve/RecentRecipes.h"
#include "core/serve/RequestTimeLimit.h"
#include "core/serve/ServedCollection.h"
#include "core/serve/WebManifest.h"
#include "core/store/Categories.h"
#include "core/store/Favourites.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using httplib::Request;
using httplib::Response;

constexpr size_t kThreads = 24;        // a household's devices, each with a few connections
constexpr size_t kLargestBody = 16384; // the largest form the pages send is a line of the list
constexpr int kKeepAliveRequests = 100;

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages give way to the window: each server thread runs at a lower priority from its first
// request on.
void yieldToTheWindow()
{
    static thread_local const bool lowered = ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10) == 0;
    Q_UNUSED(lowered);
}

// What a device without the key may fetch: the look of the page that refuses it, and what a home
// screen asks for without sending the key along.
bool isPublic(const std::string &path)
{
    if (path == "/style.css" || path == "/manifest.webmanifest")
        return true;
    for (const int size : kHomeScreenIconSizes)
        if (path == "/icon-" + std::to_string(size) + ".png")
            return true;
    return false;
}

bool isCategory(int dimension, int value)
{
    return dimension >= 1 && dimension <= 6 && value >= 1 &&
           value <= CategoryValueCounts[size_t(dimension - 1)];
}

} // namespace

struct HouseholdServer::Impl {
    HouseholdServer &owner;
    QString dataDir, languageDir;
    AccessKey key;
    KeyCheck keyCheck{key};
    ServedCollection collection;
    HouseholdList list;
    RecentRecipes recent{dataDir};
    const QByteArray script = resource(QStringLiteral(":/saffin/serve/app.js"));
    const QByteArray style = resource(QStringLiteral(":/saffin/serve/style.css"));

    mutable std::mutex languageMutex;
    Language language = Language::English;
    LanguageTexts texts;

    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds requestTimeLimit{10000};
    std::unique_ptr<RequestTimeLimit> requestTimes; // while serving
    ListEditRelay listEdits{owner};                 // to the server's own thread
    std::unique_ptr<httplib::Server> server;
    std::shared_ptr<std::atomic<bool>> listenEnded;
    std::thread listening;
    std::thread warming;
    quint16 port = 0;

    Impl(HouseholdServer &o, QString data, QString languages)
        : owner(o), dataDir(std::move(data)), languageDir(std::move(languages)), key(dataDir),
          collection(dataDir), list(dataDir)
    {
    }

    struct Words {
        Language language;
        LanguageTexts texts;
        PageLanguage page() const { return {language, serveWords(language), texts}; }
    };
    Words words() const
    {
        const std::lock_guard lock(languageMutex);
        return {language, texts};
    }

    template <typename Answer> httplib::Server::Handler page(Answer answer)
    {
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

    template <typename Answer> httplib::Server::Handler form(Answer answer)
    {
        return page([answer](const Request &request, Response &response, const PageLanguage &in) {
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
        return name.isEmpty() ? std::nullopt : snapshot.find(name);
    }

    void route(httplib::Server &s)
    {
        s.Get("/", page([this](const Request &request, Response &response, const PageLanguage &in) {
                  FavouriteNames favourites(dataDir);
                  favourites.load();
                  sendPage(response, 200,
                           homePage(in, *collection.current(), favourites.names(), recent.names(),
                                    QString::fromUtf8(param(request, "q")), numberParam(request, "from", 0)));
              }));
        s.Get("/category", page([this](const Request &request, Response &response, const PageLanguage &in) {
                  const int dimension = numberParam(request, "d", 0), value = numberParam(request, "v", 0);
                  if (isCategory(dimension, value))
                      sendPage(response, 200,
                               categoryPage(in, *collection.current(), dimension, value,
                                            numberParam(request, "from", 0)));
                  else
                      notFound(response, in);
              }));
        s.Get("/recipe", page([this](const Request &request, Response &response, const PageLanguage &in) {
                  const auto snapshot = collection.current();
                  if (const std::optional<int> record = recipeNamed(*snapshot, request)) {
                      recent.opened(param(request, "name"));
                      sendPage(response, 200,
                               recipePage(in, *snapshot, *record, factorParam(request),
                                          request.has_param("added")));
                  } else
                      notFound(response, in);
              }));
        s.Get("/cook", page([this](const Request &request, Response &response, const PageLanguage &in) {
                  const auto snapshot = collection.current();
                  if (const std::optional<int> record = recipeNamed(*snapshot, request))
                      sendPage(response, 200,
                               cookPage(in, *snapshot, *record, factorParam(request),
                                        numberParam(request, "step", 1)));
                  else
                      notFound(response, in);
              }));
        s.Get("/picture", page([this](const Request &request, Response &response, const PageLanguage &in) {
                  const auto snapshot = collection.current();
                  const std::optional<int> record = recipeNamed(*snapshot, request);
                  const std::optional<QByteArray> picture =
                      record ? snapshot->pictureOf(*record) : std::nullopt;
                  if (!picture)
                      return notFound(response, in);
                  response.set_content(picture->toStdString(), "image/jpeg");
              }));
        s.Get("/list", page([this](const Request &, Response &response, const PageLanguage &in) {
                  sendPage(response, 200, listPage(in, list.lines()));
              }));
        s.Post("/list/tick", form([this](const Request &request, Response &response, const PageLanguage &) {
                   list.setTicked(numberParam(request, "line", -1), QString::fromUtf8(param(request, "text")),
                                  param(request, "ticked") == "1");
                   redirect(response, QStringLiteral("/list"));
               }));
        s.Post("/list/add", form([this](const Request &request, Response &response, const PageLanguage &in) {
                   const auto snapshot = collection.current();
                   const std::optional<int> record = recipeNamed(*snapshot, request);
                   if (!record)
                       return notFound(response, in);
                   const double factor = factorParam(request);
                   const QByteArray name = snapshot->store().line(*record, FieldName).toByteArray();
                   list.addRecipe(name, scaledIngredientsOf(*snapshot, *record, factor));
                   emit owner.listChanged();
                   redirect(response, QStringLiteral("/recipe?name=%1&factor=%2&added=1")
                                          .arg(urlPart(name), QString::number(factor)));
               }));
        s.Post("/list/remove", form([this](const Request &, Response &response, const PageLanguage &) {
                   if (list.removeTicked() > 0)
                       emit owner.listChanged();
                   redirect(response, QStringLiteral("/list"));
               }));
        s.Get("/plan", page([this](const Request &, Response &response, const PageLanguage &in) {
                  const CalendarItems items(CalendarFile(dataDir).load().value_or(QList<QByteArray>()));
                  sendPage(response, 200, planPage(in, *collection.current(), items, QDate::currentDate()));
              }));
        s.Get("/app.js", [this](const Request &, Response &response) {
            response.set_content(script.toStdString(), "text/javascript; charset=utf-8");
        });
        s.Get("/style.css", [this](const Request &, Response &response) {
            response.set_content(style.toStdString(), "text/css; charset=utf-8");
        });
        s.Get("/awake.mp4", [](const Request &, Response &response) {
            response.set_content(awakeVideo().toStdString(), "video/mp4");
        });
        s.Get("/manifest.webmanifest", [this](const Request &, Response &response) {
            response.set_content(webManifest(serveWords(words().language)).toStdString(),
                                 "application/manifest+json");
        });
        for (const int size : kHomeScreenIconSizes)
            s.Get("/icon-" + std::to_string(size) + ".png",
                  [icon = resource(QStringLiteral(":/saffin/serve/icon-%1.png").arg(size)).toStdString()](
                      const Request &, Response &response) { response.set_content(icon, "image/png"); });
    }
};

HouseholdServer::HouseholdServer(QString dataDir, QString languageDir, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>(*this, std::move(dataDir), std::move(languageDir)))
{
}

HouseholdServer::~HouseholdServer()
{
    stop();
}

quint16 HouseholdServer::start(const QString &address, quint16 port)
{
    stop();
    d->key.loadOrCreate();
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(d->readTimeout);
    server->set_read_timeout(timeout.count() / 1'000'000, timeout.count() % 1'000'000);
    server->set_write_timeout(5, 0);
    // A connection that went quiet is let go as soon as a request that stalls would be.
    server->set_keep_alive_timeout(std::max<time_t>(1, (timeout.count() + 999'999) / 1'000'000));
    server->set_keep_alive_max_count(kKeepAliveRequests);
    server->set_payload_max_length(kLargestBody);
    // An answer's head and body go out in two writes: without this the second waits for the
    // phone's delayed acknowledgement, some 40 ms, on every kept-alive request.
    server->set_tcp_nodelay(true);
    // A port taken by another server is refused, not shared: the library's default would share it
    // with any program of the same user, and the household's devices would reach either.
    auto listeningSocket = std::make_shared<int>(-1);
    server->set_socket_options([listeningSocket](socket_t socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listeningSocket = socket;
    });
    // Referrers stay on the server, where the first address carried the key; its own forms then
    // carry their origin, which sameOrigin checks.
    server->set_default_headers({{"Content-Security-Policy", kContentSecurityPolicy},
                                 {"X-Content-Type-Options", "nosniff"},
                                 {"X-Frame-Options", "DENY"},
                                 {"Referrer-Policy", "same-origin"},
                                 {"Cache-Control", "no-store"}});
    server->set_pre_routing_handler([this](const Request &request, Response &response) {
        yieldToTheWindow();
        return isPublic(request.path) || d->keyCheck.admit(request, response, serveWords(d->words().language))
                   ? httplib::Server::HandlerResponse::Unhandled
                   : httplib::Server::HandlerResponse::Handled;
    });
    server->set_error_handler([this](const Request &, Response &response) {
        if (!response.body.empty())
            return;
        const ServeWords &w = serveWords(d->words().language);
        const QByteArray page = response.status == 404
                                    ? messagePage(w, w.notFound, w.notFoundText)
                                    : messagePage(w, w.failedTitle, QString::number(response.status));
        response.set_content(page.toStdString(), "text/html; charset=utf-8");
    });
    d->route(*server);

    const std::string host = address.isEmpty() ? std::string("0.0.0.0") : address.toStdString();
    const int bound =
        port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    // The library listens with a queue of 5 waiting connections: twenty devices at once would
    // overflow it, and each refused one would wait a second to try again.
    if (bound > 0 && *listeningSocket >= 0)
        ::listen(*listeningSocket, SOMAXCONN);
    if (bound <= 0)
        throw Error(QCoreApplication::translate("HouseholdServer", "Could not listen on %1 port %2.")
                        .arg(address.isEmpty() ? QStringLiteral("0.0.0.0") : address, QString::number(port)));
    d->port = quint16(bound);
    d->requestTimes = std::make_unique<RequestTimeLimit>(d->port, d->requestTimeLimit);
    // A request is in once it is routed; its answer is out when the library logs it.
    server->set_post_routing_handler([limit = d->requestTimes.get()](const Request &request, Response &) {
        limit->answering(request.remote_addr, request.remote_port);
    });
    server->set_logger([limit = d->requestTimes.get()](const Request &request, const Response &) {
        limit->answered(request.remote_addr, request.remote_port);
    });
    d->server = std::move(server);
    auto listenEnded = std::make_shared<std::atomic<bool>>(false);
    d->listenEnded = listenEnded;
    d->listening = std::thread([server = d->server.get(), listenEnded] {
        server->listen_after_bind();
        *listenEnded = true;
    });
    // A stop that came before the loop ran would go unheard, and the loop would run on for ever.
    while (!d->server->is_running() && !*listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A first search indexes the words of the whole collection: done now, not while a phone waits.
    d->warming = std::thread([snapshot = d->collection.current()] {
        yieldToTheWindow();
        snapshot->search(QStringLiteral("a"));
    });
    return d->port;
}

void HouseholdServer::stop()
{
    if (!d->server)
        return;
    d->server->stop();
    // The pool's threads finish what they answer before the loop ends; their edits of the list
    // are applied here meanwhile, as this thread cannot take them from its events now.
    while (!*d->listenEnded) {
        d->listEdits.applyWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    d->listEdits.applyWaiting();
    if (d->listening.joinable())
        d->listening.join();
    if (d->warming.joinable())
        d->warming.join();
    d->server.reset();
    d->requestTimes.reset();
    d->port = 0;
}

bool HouseholdServer::isServing() const
{
    return d->server != nullptr;
}

quint16 HouseholdServer::port() const
{
    return d->port;
}

QByteArray HouseholdServer::key() const
{
    return d->key.current();
}

QByteArray HouseholdServer::renewKey()
{
    return d->key.renew();
}

void HouseholdServer::setLanguage(const QString &languageName)
{
    LanguageTexts texts;
    const QString path = d->languageDir + languageName + QStringLiteral(".txt");
    try {
        if (QFileInfo::exists(path))
            texts.load(path);
    } catch (const Error &) {
        // The built-in English texts stand in for a file that cannot be read.
    }
    const std::lock_guard lock(d->languageMutex);
    d->language = languageNamed(languageName);
    d->texts = texts;
}

void HouseholdServer::setListKeeper(HouseholdList::Keeper keeper)
{
    d->listEdits.setKeeper(std::move(keeper));
    if (d->listEdits.hasKeeper())
        d->list.setKeeper([this](const HouseholdList::Edit &edit) { d->listEdits.keep(edit); });
    else
        d->list.setKeeper({});
}

void HouseholdServer::setReadTimeout(std::chrono::milliseconds timeout)
{
    d->readTimeout = timeout;
}

void HouseholdServer::setRequestTimeLimit(std::chrono::milliseconds limit)
{
    d->requestTimeLimit = limit;
}

QString HouseholdServer::openAddress(const QString &host, quint16 port, const QByteArray &key)
{
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return QStringLiteral("http://%1:%2/?key=%3")
        .arg(shownHost, QString::number(port), QString::fromLatin1(key));
}

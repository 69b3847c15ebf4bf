// The household pages under a household's load: 20 devices (the second argument) asking at once of a
// collection of 100,000 recipes, each on a kept-alive connection, while the window's thread keeps ticking.
// Reports the 50th and 99th percentile per page kind, the longest the window's thread was held up
// meanwhile, and the memory the server took for the collection and its search.
#include "RealisticStore.h"
#include "core/common/TextEncoding.h"
#include "core/serve/HouseholdServer.h"
#include "core/store/RecipeStore.h"
#include "tests/core/serve/HostileClients.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRequestsPerClient = 40;

// One kept-alive connection that sends a request and reads its whole answer (by Content-Length). Each
// device has its own address, as on a home network, where the server takes a few connections from each.
class Client {
public:
    Client(quint16 port, QByteArray cookie, int device = 0)
        : m_port(port), m_cookie(std::move(cookie)), m_from(QStringLiteral("127.0.0.%1").arg(device + 1))
    {
    }

    bool get(const QByteArray &target)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            m_socket.bind(QHostAddress(m_from));
            m_socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (!m_socket.waitForConnected(5000))
                return false;
        }
        m_socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + m_cookie + "\r\n\r\n");
        QByteArray bytes;
        qsizetype headEnd = -1, length = -1;
        while (true) {
            if (!m_socket.waitForReadyRead(10000))
                return false;
            bytes += m_socket.readAll();
            if (headEnd < 0 && (headEnd = bytes.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype at = bytes.toLower().indexOf("content-length:");
                length =
                    at < 0 ? 0 : bytes.mid(at + 15, bytes.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
            if (headEnd >= 0 && bytes.size() >= headEnd + 4 + length)
                return bytes.startsWith("HTTP/1.1 200");
        }
    }

private:
    quint16 m_port;
    QByteArray m_cookie;
    QString m_from;
    QTcpSocket m_socket;
};

// Names of recipes spread over the whole index.
QList<QByteArray> someNames(const QString &folder)
{
    RecipeStore store(folder);
    store.loadIndex();
    QList<QByteArray> names;
    for (int r = 0; r < store.recordCount(); r += store.recordCount() / 97 + 1)
        names.append(QUrl::toPercentEncoding(QString::fromUtf8(store.line(r, FieldName))));
    return names;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void serveUnderLoad(benchmark::State &state, const std::function<QByteArray(int client, int request)> &target)
{
    const QString store = realisticStore(int(state.range(0)));
    // The server reads the store through links, so the shared bench store gets no key nor list.
    QTemporaryDir folder;
    const QString dir = folder.path() + u'/';
    for (const char *name : {"RezList.dat", "Rezepte.dat"})
        QFile::link(store + QLatin1String(name), dir + QLatin1String(name));
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << QStringLiteral("%1 g item number %2").arg(100 + i).arg(i);
    QFile elist(dir + QStringLiteral("EList.dat"));
    elist.open(QIODevice::WriteOnly);
    elist.write(encodeUtf16LeWithMark(list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    elist.close();

    const double memoryBefore = anonymousMemoryMb();
    HouseholdServer server(dir, store + QStringLiteral("Languages/"));
    server.setLanguage(QStringLiteral("English"));
    const quint16 port = server.start(QStringLiteral("127.0.0.1"), 0);
    const QByteArray cookie = "saffin_key=" + server.key();
    Client(port, cookie).get("/?q=warm"); // the first search gathers the texts, as at start-up
    const double servingMemory = anonymousMemoryMb() - memoryBefore;

    const int devices = int(state.range(1));
    for (auto _ : state) {
        std::vector<std::vector<double>> times(static_cast<size_t>(devices));
        std::atomic<int> failed = 0;
        std::atomic<bool> running = true;
        // The window's thread: how late does a 1 ms tick come while the devices are served?
        double longestLag = 0;
        std::vector<std::thread> clients;
        for (int c = 0; c < devices; ++c)
            clients.emplace_back([&, c] {
                // The devices are phones, not this machine's work: they get no more of its cores
                // than the server's threads, which give way to the window.
                ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
                Client client(port, cookie, c);
                for (int r = 0; r < kRequestsPerClient; ++r) {
                    QElapsedTimer timer;
                    timer.start();
                    if (!client.get(target(c, r)))
                        ++failed;
                    times[size_t(c)].push_back(double(timer.nsecsElapsed()) / 1e6);
                }
            });
        std::thread stopper([&] {
            for (auto &t : clients)
                t.join();
            running = false;
        });
        while (running) {
            QElapsedTimer tick;
            tick.start();
            QThread::msleep(1);
            longestLag = std::max(longestLag, double(tick.nsecsElapsed()) / 1e6 - 1);
        }
        stopper.join();
        std::vector<double> all;
        for (const auto &t : times)
            all.insert(all.end(), t.begin(), t.end());
        state.counters["p50_ms"] = percentile(all, 0.50);
        state.counters["p99_ms"] = percentile(all, 0.99);
        state.counters["max_ms"] = percentile(all, 1.0);
        state.counters["window_lag_max_ms"] = longestLag;
        state.counters["failed"] = failed.load();
        state.counters["serving_memory_mb"] = servingMemory;
    }
    server.stop();
}

void BM_RecipePageTwentyClients(benchmark::State &state)
{
    const QList<QByteArray> names = someNames(realisticStore(int(state.range(0))));
    serveUnderLoad(state,
                   [&names](int c, int r) { return "/recipe?name=" + names[(c * 7 + r) % names.size()]; });
}

void BM_ShoppingListTwentyClients(benchmark::State &state)
{
    serveUnderLoad(state, [](int, int) { return QByteArray("/list"); });
}

void BM_SearchTwentyClients(benchmark::State &state)
{
    // Words of dishes, ingredients, steps and authors, as a household types them.
    QList<QByteArray> words;
    for (const char *word :
         {"gulasch",  "rösti",  "paella",   "kümmel",      "petersilie", "vanillezucker", "muskatnuss",
          "crème",    "müller", "schäfer",  "ofen",        "strudel",    "moussaka",      "knoblauch",
          "bergkäse", "klopse", "grünkohl", "flammkuchen", "blech",      "kräutern"})
        words.append(QUrl::toPercentEncoding(QString::fromUtf8(word)));
    serveUnderLoad(state, [&words](int c, int r) { return "/?q=" + words[(c + r) % words.size()]; });
}

// The same without the kept answers: every request asks for a part of a word no one asked before.
void BM_SearchTwentyClientsEachQueryNew(benchmark::State &state)
{
    QList<QByteArray> queries;
    for (const char *word :
         {"gulasch", "königsberger", "kaiserschmarrn", "petersilie", "vanillezucker", "muskatnuss",
          "bouillabaisse", "ratatouille", "großmutters", "knoblauchzehen", "flammkuchen", "weizenmehl",
          "vollmilch", "gewürfelt", "entkernen", "servieren", "ødegård", "schäfer"}) {
        const QString text = QString::fromUtf8(word);
        for (qsizetype from = 0; from + 4 <= text.size(); ++from)
            for (qsizetype length = 4; from + length <= text.size(); ++length)
                if (const QByteArray query = QUrl::toPercentEncoding(text.mid(from, length));
                    !queries.contains(query))
                    queries.append(query);
    }
    serveUnderLoad(state, [&queries](int c, int r) {
        return "/?q=" + queries[(c * kRequestsPerClient + r) % queries.size()];
    });
}

// 100,000 recipes, once each: a round of requests takes seconds, and the percentiles are its own.
void twentyDevices(benchmark::internal::Benchmark *b)
{
    b->Args({100000, 20})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void oneAndTwentyDevices(benchmark::internal::Benchmark *b)
{
    b->Args({100000, 1})->Args({100000, 20})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_RecipePageTwentyClients)->Apply(twentyDevices);
BENCHMARK(BM_ShoppingListTwentyClients)->Apply(twentyDevices);
BENCHMARK(BM_SearchTwentyClients)->Apply(twentyDevices);
BENCHMARK(BM_SearchTwentyClientsEachQueryNew)->Apply(oneAndTwentyDevices);

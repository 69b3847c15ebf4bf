// The household pages while other devices of the home network attack them: 200 slow connections and
// 20 endless heads from other addresses, each made again as soon as the server cuts it off. Reports
// how long the phone with the key waits for its pages meanwhile, the most memory the process held,
// and how long the server then takes to stop, as "saffin serve" does on Ctrl+C. Targets: every page
// within 1 s, the memory under 200 MB, stopped within 0.5 s.
#include "RealisticStore.h"
#include "core/serve/HouseholdServer.h"
#include "tests/core/serve/HostileClients.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kAttackMs = 10000;

// One page over a new connection, as a phone asks after a pause; whether it came whole.
bool fetch(quint16 port, const QByteArray &cookie, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nCookie: " + cookie +
                 "\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 200");
}

void BM_PhoneUnderAttack(benchmark::State &state)
{
    const QString store = realisticStore(int(state.range(0)));
    auto server = std::make_unique<HouseholdServer>(store, store + QStringLiteral("Languages/"));
    server->setLanguage(QStringLiteral("English"));
    const quint16 port = server->start(QStringLiteral("127.0.0.1"), 0);
    const QByteArray cookie = "saffin_key=" + server->key();
    const QList<QByteArray> pages = {"/", "/?q=zwiebel", "/list", "/plan", "/style.css", "/category?d=1&v=3"};
    fetch(port, cookie, "/?q=warm"); // the first search gathers the texts, as at start-up
    const double memoryBefore = anonymousMemoryMb();
    for (auto _ : state) {
        std::vector<double> waits;
        double largestMemory = 0;
        int failed = 0;
        qint64 made = 0;
        {
            Crowd crowd(port, 200, 20);
            QElapsedTimer attack;
            attack.start();
            while (crowd.open() < 210 && attack.elapsed() < 3000)
                QThread::msleep(20);
            for (int i = 0; attack.elapsed() < kAttackMs; ++i) {
                QElapsedTimer page;
                page.start();
                failed += !fetch(port, cookie, pages[i % pages.size()]);
                waits.push_back(double(page.nsecsElapsed()) / 1e6);
                largestMemory = std::max(largestMemory, anonymousMemoryMb());
                QThread::msleep(50);
            }
            made = crowd.made();
        }
        std::sort(waits.begin(), waits.end());
        state.counters["phone_p50_ms"] = waits[waits.size() / 2];
        state.counters["phone_max_ms"] = waits.back();
        state.counters["phone_failed"] = failed;
        state.counters["memory_max_mb"] = largestMemory;
        state.counters["memory_added_mb"] = largestMemory - memoryBefore;
        state.counters["attack_connections"] = double(made);
    }
    // A phone's kept-alive connection is open while the server stops.
    QTcpSocket phone;
    phone.connectToHost(QStringLiteral("127.0.0.1"), port);
    phone.waitForConnected(5000);
    QElapsedTimer stopping;
    stopping.start();
    server->stop();
    server.reset();
    state.counters["stop_ms"] = double(stopping.nsecsElapsed()) / 1e6;
}

} // namespace

BENCHMARK(BM_PhoneUnderAttack)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

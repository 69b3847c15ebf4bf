/*
 * Benchmarks for the online catalogue tab, driven through the real program against a local web
 * server. Each benchmark builds a Bench: language files go into a temporary data folder, a second
 * temporary folder is served by Python's http.server, and a Program starts on the data folder with
 * its platform hooks stubbed out. Catalogue and package files are written into the served folder
 * before start(). The benchmarks then call the tab to time fetching, listing, filtering, sorting,
 * downloading alone and adding ticked recipes. Results are read back by counting the rows of the
 * listing tree.
 */
#include "bench/BlankView.h"
#include "bench/SyntheticStore.h"
#include "core/common/TextLines.h"
#include "ui/common/HtmlView.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"
#include "ui/online/UpdateTab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Creates the parent folders first. Throws if the file cannot be opened or is written short, so a
// benchmark never runs on a partial fixture.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Python's http.server over a folder on 127.0.0.1.
class LocalServer {
public:
    explicit LocalServer(const QString &folder)
    {
        // Binding to port 0 makes the system hand out a free port. The probe is closed again so
        // that python3 can listen on that port.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        // Its request log goes nowhere: a full pipe would stall the server.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_port),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                         folder});
        // Polls until the server accepts a connection. Each try waits up to 100 ms and then sleeps
        // 50 ms, so 200 tries give up after about 30 s.
        for (int i = 0; i < 200; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port));
            if (socket.waitForConnected(100))
                return;
            QThread::msleep(50);
        }
        throw std::runtime_error("http.server did not start");
    }
    ~LocalServer()
    {
        // Kills the server and waits for it to end. Bench destroys the server before its temporary
        // folders, so the served folder is only removed after this.
        m_process.kill();
        m_process.waitForFinished();
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};

// A data folder with the program's languages beside it, and the program on it.
struct Bench {
    // Members are destroyed in reverse order: first the program, then the server, then the served
    // folder and the data folder.
    QTemporaryDir data, www;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<Program> program;

    void start(int storeRecipes)
    {
        // The languages are copied, not linked, so the program finds them inside its own temporary
        // data folder.
        const QString languages = QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/");
        QDir().mkpath(data.filePath(QStringLiteral("Languages")));
        for (const QString &name : QDir(languages).entryList(QDir::Files))
            QFile::copy(languages + name, data.filePath(QStringLiteral("Languages/") + name));
        const QString dataDir = data.path() + QLatin1Char('/');
        // With 0 the data folder holds only the languages. Otherwise a synthetic store of that
        // many recipes is written before the program opens it.
        if (storeRecipes > 0)
            writeSyntheticStore(dataDir, storeRecipes);
        server = std::make_unique<LocalServer>(www.path());
        Platform platform;
        platform.dataFolder = dataDir;
        platform.languageFolder = dataDir + QStringLiteral("Languages/");
        platform.serverRoot = server->root();
        // Every HTML view is a BlankView. Modal dialogs return 0 at once, URLs are not opened, the
        // clock is fixed so runs repeat exactly, and there is no splash pause.
        platform.createHtmlView = [](QWidget *parent, const QString &name) -> HtmlView * {
            return new BlankView(parent, name);
        };
        platform.execModal = [](QDialog &) { return 0; };
        // Any message the program would show throws instead, so an unexpected message ends the
        // benchmark with its text rather than going unseen.
        platform.showMessage = [](const QString &text) { throw std::runtime_error(text.toStdString()); };
        platform.openUrl = [](const QUrl &) {};
        platform.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0)); };
        platform.splashPauseMs = 0;
        program = std::make_unique<Program>(std::move(platform));
    }
    // Both helpers look the widgets up by object name on every call: the tab, and the tree whose
    // top-level row count is the number of listed entries.
    UpdateTab &tab() { return *program->mainWindow().findChild<UpdateTab *>(QStringLiteral("TntTabSheet7")); }
    int listed()
    {
        return program->mainWindow()
            .findChild<QTreeWidget *>(QStringLiteral("TntListView1"))
            ->topLevelItemCount();
    }
};

// Gives the six catalogue lines of entry i: id, name, author, dimension, bit string and language.
// The dimension cycles through 1 to 6. The bit string takes its length from `values` for that
// dimension and has one '1', at i modulo that length. Example i = 9: dimension 4, 21 bits with bit
// 9 set, name "Stew 71271", author "Author 9".
QList<QByteArray> entryLines(int i, const QByteArray &language)
{
    static const char *const words[] = {"Soup", "Stew", "Pie", "Tart", "Salad", "Roast", "Cake", "Bread"};
    const int dimension = 1 + i % 6;
    const int values[] = {6, 8, 6, 21, 3, 23};
    QByteArray bits(values[dimension - 1], '0');
    bits[i % bits.size()] = '1';
    return {QByteArray::number(i),
            QByteArray(words[i % 8]) + ' ' + QByteArray::number(i * 7919 % 100003),
            "Author " + QByteArray::number(i % 97),
            QByteArray::number(dimension),
            bits,
            language};
}

// A catalogue of `count` entries on the bench's server; every tenth in German when mixed.
void writeCatalogue(Bench &b, int count, bool mixedLanguages)
{
    // Entries are laid out one after another, six lines each, with no separator between them. With
    // 20,000 mixed entries, 2,000 are German.
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines += entryLines(i, mixedLanguages && i % 10 == 0 ? "German" : "English");
    // The program fetches this file as the server root followed by "Saffin/Rezepte.txt".
    writeFile(b.www.filePath(QStringLiteral("Saffin/Rezepte.txt")), joinLinesCrLf(lines));
}

void BM_ListCatalogue20000(benchmark::State &state)
{
    Bench b;
    writeCatalogue(b, 20000, true);
    b.start(0);
    // Each iteration fetches, filters and sorts again. The "listed" counter gives the rows left
    // after the last iteration.
    for (auto _ : state) {
        b.tab().fetchCatalogue(); // fetch, list every category, sort
        b.tab().filterListing();  // filter by the chosen dimension and values
        b.tab().sortByColumn(1);
    }
    state.counters["listed"] = b.listed();
}
BENCHMARK(BM_ListCatalogue20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The parts of the listing: the download alone, and the listing alone from the fetched copy.
void BM_FetchCatalogue20000(benchmark::State &state)
{
    Bench b;
    writeCatalogue(b, 20000, false);
    b.start(0);
    // Times only the HTTP download through the tab's client. DoNotOptimize keeps the fetched
    // result from being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            b.tab().httpClient().get(b.server->root() + QStringLiteral("Saffin/Rezepte.txt")));
}
BENCHMARK(BM_FetchCatalogue20000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ListFetchedCatalogue20000(benchmark::State &state)
{
    Bench b;
    writeCatalogue(b, 20000, false);
    b.start(0);
    // The catalogue is fetched once, outside the timing, so the loop measures only switching every
    // value of the dimension on and off.
    b.tab().fetchCatalogue();
    for (auto _ : state)
        b.tab().toggleAllValues(); // all values on, then off: every entry of the dimension, then none
    state.counters["listed"] = b.listed();
}
BENCHMARK(BM_ListFetchedCatalogue20000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A catalogue fetched by a user who deleted many recipes: every entry is looked up among the
// deleted names (with umlauts, in other letter case than the catalogue).
void BM_FetchCatalogue50000With2000Deleted(benchmark::State &state)
{
    Bench b;
    writeCatalogue(b, 50000, false);
    // Two thousand deleted-recipe names are written to DelRez.dat in the data folder before
    // start(), so every timed fetch runs with them present.
    QList<QByteArray> deleted;
    for (int i = 0; i < 2000; ++i)
        deleted += "GEL\xC3\x96SCHTES Rezept " + QByteArray::number(i);
    writeFile(b.data.filePath(QStringLiteral("DelRez.dat")), joinLinesCrLf(deleted));
    b.start(0);
    for (auto _ : state)
        b.tab().fetchCatalogue();
    state.counters["listed"] = b.listed();
}
BENCHMARK(BM_FetchCatalogue50000With2000Deleted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AddToDatabase1000Packages(benchmark::State &state)
{
    // The whole fixture is rebuilt on every iteration with the timing paused. Only
    // addTickedRecipes is measured, and Iterations(1) runs it once.
    for (auto _ : state) {
        state.PauseTiming();
        Bench b;
        QList<QByteArray> catalogue;
        for (int i = 0; i < 1000; ++i) {
            const QList<QByteArray> entry = entryLines(i, "English");
            catalogue += entry;
            const QByteArray preparation = "Heat the oven. Mix everything.\r\nBake for 40 minutes.";
            const QByteArray ingredients = "200 g flour\r\n2 eggs\r\n100 g butter";
            // A package index record of 18 lines. It holds the catalogue's name, author,
            // dimension, bits and language, then the preparation at offset 0 (52 bytes) and the
            // ingredients right after it at offset 52 (33 bytes). The three picture fields are
            // "-1" for no picture, the same encoding as in the realistic store. The Rezept file
            // matches this layout: preparation, then ingredients.
            const QList<QByteArray> record = {entry[1],
                                              entry[2],
                                              entry[3],
                                              entry[4],
                                              entry[5],
                                              "False",
                                              "",
                                              "0",
                                              QByteArray::number(preparation.size()),
                                              QByteArray::number(preparation.size()),
                                              QByteArray::number(ingredients.size()),
                                              "-1",
                                              "-1",
                                              "-1",
                                              "-1",
                                              "-1",
                                              "False",
                                              "False"};
            const QString id = QString::number(i);
            writeFile(b.www.filePath(QStringLiteral("Saffin/Rezepte/RezList%1.dat").arg(id)),
                      joinLinesCrLf(record));
            writeFile(b.www.filePath(QStringLiteral("Saffin/Rezepte/Rezept%1.dat").arg(id)),
                      preparation + ingredients);
        }
        writeFile(b.www.filePath(QStringLiteral("Saffin/Rezepte.txt")), joinLinesCrLf(catalogue));
        // The import goes into an existing store of 100,000 recipes rather than an empty one.
        b.start(100000);
        b.tab().fetchCatalogue();
        // Checks run outside the timing. All 1,000 entries must be listed before the import, and
        // none may remain offered after it.
        if (b.listed() != 1000)
            state.SkipWithError("the catalogue was not listed whole");
        state.ResumeTiming();

        b.tab().addTickedRecipes();

        state.PauseTiming();
        if (b.listed() != 0)
            state.SkipWithError("imported recipes are still offered");
        // Releasing the program and the server while the timing is paused keeps their shutdown out
        // of the measured time.
        b.program.reset();
        b.server.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddToDatabase1000Packages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

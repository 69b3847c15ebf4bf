#include "apps/saffin/cli/ImportCommand.h"
#include "core/common/FileIO.h"
#include "core/import/ImportSource.h"
#include "core/import/StoreImport.h"
#include "core/online/WebFetcher.h"
#include "core/pictures/JpegCodec.h"
#include "tests/support/PortReportingPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

// A 1200 x 800 photo with detail in every pixel, as a site's pictures are.
void writePhoto(const QString &path)
{
    // Every pixel differs from its neighbours, so JPEG cannot compress it away; at (300, 100) the
    // colour is (44, 100, 48), since 30000 % 256 = 48.
    QImage photo(1200, 800, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    writeFileAtomically(path, encodeJpeg(photo, 85));
}

// A python3 script on 127.0.0.1 serving what lies in its own temporary folder, stopped with it.
class LocalPeer {
public:
    LocalPeer() = default;
    // Kills the server and waits up to five seconds for it to end before the temporary folder it
    // serves is removed.
    ~LocalPeer()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

protected:
    void start(const QString &script, const QString &argument)
    {
        // Python's -u unbuffers output, so the PORT line the scripts print arrives as soon as the
        // server has bound; binding port 0 lets the system choose a free port.
        m_port = startPortReportingPeer(m_server, QStringLiteral("python3"),
                                        {QStringLiteral("-u"), QStringLiteral("-c"), script, argument},
                                        "the benchmark's web server");
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};

// A recipe page with a 1200 x 800 photo, served by Python's http.server.
class LocalSite : public LocalPeer {
public:
    LocalSite()
    {
        QByteArray page =
            readWholeFile(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/blog-graph.html"));
        // Moves the picture's address to the folder root, where writePhoto puts the file.
        page.replace("/bilder/strudel.jpg", "/strudel.jpg");
        writeFileAtomically(m_dir.filePath(QStringLiteral("page.html")), page);
        writePhoto(m_dir.filePath(QStringLiteral("strudel.jpg")));
        start(
            QStringLiteral("import functools,http.server,sys\n"
                           "h=functools.partial(http.server.SimpleHTTPRequestHandler,directory=sys.argv[1])\n"
                           "h.log_message=lambda *a:None\n"
                           "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
                           "print('PORT',s.server_address[1])\n"
                           "s.serve_forever()"),
            m_dir.path());
    }
    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(QLatin1String(path));
    }
};

// What the editor needs from an address: the page fetched and read, the picture fetched and scaled.
void BM_WebPageReadyForTheEditor(benchmark::State &state)
{
    LocalSite site;
    QTemporaryDir data;
    RecipeStore store(data.path() + QLatin1Char('/'));
    store.openData();
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    for (auto _ : state) {
        // Both lambdas share this client, for the page and then the picture.
        WebFetcher web; // a fresh client each time: no connection kept from the run before
        const ImportBatch batch = readImportSource(site.address("page.html"), [&web](const QString &address) {
            WebReply reply = web.get(address);
            return FetchedPage{reply.body, reply.contentType, reply.address, true};
        });
        const PreparedRecipe prepared =
            prepareImport(store, batch.recipes.value(0),
                          ImportContext{matcher, QStringLiteral("English"),
                                        [&web](const QString &address, const ImportedRecipe &) {
                                            return web.get(address).body;
                                        }});
        // Marks the run as failed if prepareImport came back with no picture.
        if (prepared.picture.isEmpty())
            state.SkipWithError("the picture was not fetched");
    }
}
BENCHMARK(BM_WebPageReadyForTheEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

// A photo for any address, as a site's picture server.
class PictureServer : public LocalPeer {
public:
    PictureServer()
    {
        writePhoto(m_dir.filePath(QStringLiteral("photo.jpg")));
        // Every GET, whatever its path, gets the same JPEG with an exact Content-Length.
        start(QStringLiteral("import http.server,sys\n"
                             "photo=open(sys.argv[1],'rb').read()\n"
                             "class H(http.server.BaseHTTPRequestHandler):\n"
                             "  def do_GET(self):\n"
                             "    self.send_response(200)\n"
                             "    self.send_header('Content-Type','image/jpeg')\n"
                             "    self.send_header('Content-Length',str(len(photo)))\n"
                             "    self.end_headers()\n"
                             "    self.wfile.write(photo)\n"
                             "  def log_message(self,*a): pass\n"
                             "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),H)\n"
                             "print('PORT',s.server_address[1])\n"
                             "s.serve_forever()"),
              m_dir.filePath(QStringLiteral("photo.jpg")));
    }
    // The page with every address of its invented sites pointing at this server; its other bytes stay
    // as they are, whatever their encoding.
    QByteArray served(QByteArray page) const
    {
        static const QRegularExpression site(
            QStringLiteral("https?:\\\\?/\\\\?/[A-Za-z0-9.-]+\\.(?:example|test)(?:\\.[a-z]+)?\\\\?/"));
        // Latin-1 maps each byte to one character and back, so bytes the pattern does not touch
        // come out unchanged in any encoding.
        return QString::fromLatin1(page)
            .replace(site, QStringLiteral("http://127.0.0.1:%1/").arg(m_port))
            .toLatin1();
    }
};

QStringList corpusPages()
{
    const QDir corpus(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/webcorpus"));
    QStringList pages;
    // Sorted by name, so the pages come in the same order on every run.
    for (const QString &name : corpus.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages.append(corpus.filePath(name));
    return pages;
}

// A saved page of 300 KB (the corpus's largest, its comments repeated to that size) into the
// editor: read from the file, its picture fetched from the local server and scaled.
void BM_SavedPageIntoTheEditor(benchmark::State &state)
{
    PictureServer server;
    QByteArray page = readWholeFile(
        QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/webcorpus/de-3-wiener-apfelstrudel.html"));
    // Searches back from the "comments-area" marker to the opening of its section.
    const qsizetype comments = page.lastIndexOf("<section", page.indexOf("comments-area"));
    // Adds 10, the length of "</section>", so the closing tag is included.
    const QByteArray thread = page.mid(comments, page.indexOf("</section>", comments) + 10 - comments);
    const qsizetype wanted = 300 * 1024 - page.size();
    // Cuts the thread at the last "</div>" before the bytes still missing to 300 KB, plus its six
    // characters, so the page stays well formed, and inserts it before "</main>".
    page.insert(page.indexOf("</main>"), thread.left(thread.lastIndexOf("</div>", wanted) + 6));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("strudel.html"));
    writeFileAtomically(file, server.served(page));
    QTemporaryDir data;
    RecipeStore store(data.path() + QLatin1Char('/'));
    store.openData();
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    for (auto _ : state) {
        WebFetcher web;
        // No fetcher is given: the page comes from the file, and only the picture goes over the
        // network.
        const ImportBatch batch = readImportSource(file, {});
        const PreparedRecipe prepared =
            prepareImport(store, batch.recipes.value(0),
                          ImportContext{matcher, QStringLiteral("German"),
                                        [&web](const QString &address, const ImportedRecipe &) {
                                            return web.get(address).body;
                                        }});
        if (prepared.picture.isEmpty() || prepared.recipe.ingredients.isEmpty()) {
            const std::string why = (prepared.warnings + batch.problems).join(QLatin1Char(' ')).toStdString();
            state.SkipWithError(("the recipe or its picture did not come in: " + why).c_str());
            // Stops the loop after the first failure, with the warnings and problems as its
            // reason.
            break;
        }
    }
    // Reports the actual size reached, which the cut keeps at or just under 300 KB.
    state.counters["KB"] = double(page.size()) / 1024;
}
BENCHMARK(BM_SavedPageIntoTheEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

// "saffin import FOLDER" on 1,000 saved pages (the corpus over and over), pictures on the local server.
void BM_ImportThousandSavedPages(benchmark::State &state)
{
    PictureServer server;
    QTemporaryDir folder;
    const QStringList pages = corpusPages();
    for (int i = 0; i < 1000; ++i)
        writeFileAtomically(folder.filePath(QStringLiteral("%1.html").arg(i, 4, 10, QLatin1Char('0'))),
                            server.served(readWholeFile(pages[i % pages.size()])));
    for (auto _ : state) {
        // A new data folder each time, so one import does not find recipes from the one before.
        QTemporaryDir data;
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        runImport({folder.path()}, data.path() + QLatin1Char('/'),
                  QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"), outStream, errStream);
        // Counts the lines runImport wrote to its standard output.
        state.counters["imported"] = double(out.count(QLatin1Char('\n')));
    }
}
BENCHMARK(BM_ImportThousandSavedPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark runs so the Qt objects they use have an application;
    // benchmark::Initialize then takes its own flags out of argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "common/FileIO.h"
#include "interchange/ImportSource.h"
#include "interchange/StoreImport.h"
#include "online/WebFetcher.h"
#include "store/JpegCodec.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A recipe page with a 1200 x 800 photo, served by Python's http.server on 127.0.0.1.
class LocalSite {
public:
    LocalSite()
    {
        QByteArray page =
            readWholeFile(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/interchange/fixtures/blog-graph.html"));
        page.replace("/bilder/strudel.jpg", "/strudel.jpg");
        writeFileAtomically(m_dir.filePath(QStringLiteral("page.html")), page);
        QImage photo(1200, 800, QImage::Format_RGB888);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        writeFileAtomically(m_dir.filePath(QStringLiteral("strudel.jpg")), encodeJpeg(photo, 85));
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(
            QStringLiteral("python3"),
            {QStringLiteral("-u"), QStringLiteral("-c"),
             QStringLiteral(
                 "import functools,http.server,sys\n"
                 "h=functools.partial(http.server.SimpleHTTPRequestHandler,directory=sys.argv[1])\n"
                 "h.log_message=lambda *a:None\n"
                 "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
                 "print('PORT',s.server_address[1])\n"
                 "s.serve_forever()"),
             m_dir.path()});
        QByteArray seen;
        while (!seen.contains('\n') && m_server.waitForReadyRead(10000))
            seen += m_server.readAll();
        m_port = seen.mid(seen.indexOf("PORT ") + 5).trimmed().toInt();
    }
    ~LocalSite()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(QLatin1String(path));
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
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
        WebFetcher web; // a fresh client each time: no connection kept from the run before
        const ImportBatch batch = readImportSource(site.address("page.html"), [&web](const QString &address) {
            WebReply reply = web.get(address);
            return FetchedPage{reply.body, reply.contentType, reply.address};
        });
        const PreparedRecipe prepared =
            prepareImport(store, batch.recipes.value(0),
                          ImportContext{matcher, QStringLiteral("English"),
                                        [&web](const QString &address) { return web.get(address).body; }});
        if (prepared.picture.isEmpty())
            state.SkipWithError("the picture was not fetched");
    }
}
BENCHMARK(BM_WebPageReadyForTheEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

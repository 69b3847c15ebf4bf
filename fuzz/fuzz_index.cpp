#include "core/store/RecipeStore.h"
#include "fuzz/FuzzReaders.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void write(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

} // namespace

// A collection's recipe index as found on disk, beside a small data file: it loads, and every
// record's lines read the same from its bytes (as the search's start-up reads them) as from the store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir folder; // a damaged index leaves a copy of itself beside it
    const QString path = folder.path() + QLatin1Char('/');
    write(path + QStringLiteral("RezList.dat"),
          QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    write(path + QStringLiteral("Rezepte.dat"), QByteArray(64, 'x'));
    return fuzzReader(data, size, [&path](QByteArrayView) {
        RecipeStore store(path);
        store.openData();
        store.loadIndex();
        for (int r = 0; r < store.recordCount(); ++r) {
            const auto lines = recordLinesOf(store.recordBytes(r));
            for (int field = 0; field < RecordLineCount; ++field)
                if (lines[size_t(field)] != store.line(r, field))
                    std::abort();
        }
    });
}

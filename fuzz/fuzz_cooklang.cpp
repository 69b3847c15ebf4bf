/*
 * Runs the Cooklang reader on arbitrary bytes under the small fuzz limit; a thrown Error is
 * accepted.
 */
#include "core/import/Cooklang.h"
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        readCooklang(bytes, kFuzzLimit, QStringLiteral("fuzz.cook"), QStringLiteral("fuzz"));
    });
}

#include "core/import/Paprika.h"
#include "fuzz/FuzzReaders.h"

// Both forms: the archive, and (for bytes that start like gzip) a single recipe.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        if (bytes.startsWith("\x1f\x8b"))
            readPaprikaRecipe(bytes, kFuzzLimit, QStringLiteral("fuzz.paprikarecipe"));
        else
            readPaprikaArchive(bytes, kFuzzLimit, QStringLiteral("fuzz.paprikarecipes"));
    });
}

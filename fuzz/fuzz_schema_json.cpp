/*
 * Runs the schema.org JSON reader on arbitrary bytes, declared German with no base, under the fuzz
 * limit.
 */
#include "core/import/SchemaRecipe.h"
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        readSchemaJson(bytes, kFuzzLimit,
                       SchemaSource{QStringLiteral("fuzz.json"), QStringLiteral("de"), {}});
    });
}

/*
 * Runs the MealMaster reader on arbitrary bytes under the small fuzz limit.
 */
#include "core/import/MealMaster.h"
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        readMealMaster(bytes, kFuzzLimit, QStringLiteral("fuzz.mmf"));
    });
}

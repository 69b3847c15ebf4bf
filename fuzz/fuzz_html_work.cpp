#include "core/formats/HtmlWork.h"
#include "fuzz/FuzzReaders.h"

// The estimate of the parser's work reads every page before the parser does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) { htmlWork(bytes, 1'000'000); });
}

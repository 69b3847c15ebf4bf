/*
 * Runs the HTML page reader on arbitrary bytes, with no content type and a fixed base URL, under
 * the fuzz limit.
 */
#include "core/import/HtmlPage.h"
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        readHtmlPage(
            bytes, kFuzzLimit,
            HtmlSource{QStringLiteral("fuzz.html"), {}, QUrl(QStringLiteral("https://a.example/b/"))});
    });
}

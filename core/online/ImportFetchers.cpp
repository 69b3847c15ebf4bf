#include "core/online/ImportFetchers.h"

#include "core/online/WebFetcher.h"

PageFetcher pageFetcher(WebFetcher &web)
{
    return [&web](const QString &address) {
        WebReply reply = web.get(address);
        return FetchedPage{std::move(reply.body), std::move(reply.contentType), std::move(reply.address)};
    };
}

PictureFetcher pictureFetcher(WebFetcher &web)
{
    return [&web](const QString &address) { return web.get(address).body; };
}

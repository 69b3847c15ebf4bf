/*
 * Wraps WebFetcher in the import readers' two callbacks, each capturing web by reference: a page
 * is flagged when its server address counts as own network, and pictures may reach the own network
 * only for a recipe so flagged.
 */
#include "core/online/ImportFetchers.h"

#include "core/online/OwnNetwork.h"
#include "core/online/WebFetcher.h"

PageFetcher pageFetcher(WebFetcher &web)
{
    return [&web](const QString &address) {
        WebReply reply = web.get(address);
        const bool own = isOwnNetworkAddress(reply.serverAddress);
        return FetchedPage{std::move(reply.body), std::move(reply.contentType), std::move(reply.address),
                           own};
    };
}

PictureFetcher pictureFetcher(WebFetcher &web)
{
    return [&web](const QString &address, const ImportedRecipe &recipe) {
        return web.picture(address, recipe.source,
                           recipe.fromOwnNetwork ? WebFetcher::Reach::Anywhere
                                                 : WebFetcher::Reach::WideWorldOnly);
    };
}

#include "core/formats/HtmlTree.h"
#include "core/import/PageFacts.h"
#include "core/import/PageItems.h"
#include "core/import/VisibleRecipe.h"
#include "fuzz/FuzzReaders.h"

// The readers of a page's markup beside its JSON-LD: the visible recipe, microdata, RDFa and
// microformats, breadcrumbs and the facts of its head.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        const HtmlTree tree(bytes);
        visibleRecipe(tree.root());
        recipeItems(tree.root());
        breadcrumbNames(tree.root());
        pageFacts(tree.root());
    });
}

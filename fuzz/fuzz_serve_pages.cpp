#include "core/common/Error.h"
#include "core/common/LanguageTexts.h"
#include "core/serve/HouseholdList.h"
#include "core/serve/HouseholdPages.h"
#include "core/serve/RecentRecipes.h"
#include "core/serve/RecipePages.h"
#include "core/serve/ServedCollection.h"
#include "core/store/RecipeStore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// A small collection, made once: its texts carry the same marker the inputs may carry.
struct Folder {
    QTemporaryDir dir;
    QString path = dir.path() + u'/';
    std::unique_ptr<CollectionSnapshot> collection;

    Folder()
    {
        RecipeStore store(path);
        store.openData();
        store.addRecipe(NewRecipe{"500 g Mehl\r\n<q-x> 2 Eier", "1. R\xC3\xBChren.\r\n<q-x>Backen.",
                                  "K\xC3\xA4se <q-x>", "<q-x>", "1", "001000", "German", false, false});
        collection = std::make_unique<CollectionSnapshot>(path);
    }
};

void write(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), bytes.size());
}

// Nothing a request or a data file holds may come out of a page as markup.
void mustBeText(const QByteArray &page)
{
    if (page.contains("<q-"))
        std::abort();
}

} // namespace

// What a phone sends (the search, a recipe's name, factor, step and list part) and what the list,
// its ticks file and the recipes opened lately hold: every page must come out whole, with the input
// only as text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Folder folder;
    if (size > 8192)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\x1f');
    const auto part = [&parts](int i) { return parts.value(i); };
    static const LanguageTexts texts;
    const PageLanguage in{Language::English, serveWords(Language::English), texts};
    try {
        CollectionSnapshot &collection = *folder.collection;
        write(folder.path + QString::fromLatin1(RecentRecipes::fileName()), part(7));
        QList<QByteArray> opened = RecentRecipes(folder.path).names();
        opened.append(part(1));
        mustBeText(homePage(in, collection, {part(1)}, opened, QString::fromUtf8(part(0)), part(2).toInt()));
        mustBeText(categoryPage(in, collection, part(2).toInt() % 8, part(3).toInt() % 30, part(2).toInt()));
        if (const std::optional<int> record =
                collection.find(part(1).isEmpty() ? QByteArray("K\xC3\xA4se <q-x>") : part(1))) {
            const ShownAmounts shown{std::clamp(part(3).toDouble(), 0.1, 50.0),
                                     MeasureSystem(std::abs(part(2).toInt()) % 3)};
            mustBeText(recipePage(in, collection, *record, shown, !part(4).isEmpty()));
            mustBeText(cookPage(in, collection, *record, shown, part(2).toInt()));
        }
        write(folder.path + QStringLiteral("EList.dat"), part(5));
        write(folder.path + HouseholdList::ticksFileName(), part(6));
        HouseholdList list(folder.path);
        mustBeText(listPage(in, list.lines()));
        list.setTicked(part(2).toInt(), QString::fromUtf8(part(0)), true);
        mustBeText(listPage(in, list.lines()));
    } catch (const Error &) {
    }
    return 0;
}

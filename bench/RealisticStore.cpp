/*
 * Builds and caches a large recipe store with non-ASCII text for benchmarks. writeStore fills
 * Rezepte.dat with each recipe's preparation, ingredients and optional picture back to back. It
 * writes an 18-line CRLF record per recipe to RezList.dat, whose offsets and lengths point into
 * that data file. realisticStore makes the store once per recipe count in the system's temporary
 * folder, marked finished by a "complete" file. copyRealisticStore gives a benchmark its own
 * synced copy of both data files plus the languages.
 */
#include "bench/RealisticStore.h"

#include "core/store/Categories.h"

#include <QDir>
#include <QFile>

#include <random>
#include <stdexcept>

#include <unistd.h>

namespace {

const char *const kDishes[] = {
    "Käsespätzle", "Apfelstrudel", "Gulasch",     "Rösti",         "Zwiebelkuchen",       "Crème brûlée",
    "Smørrebrød",  "Çılbır",       "Pierogi",     "Bouillabaisse", "Königsberger Klopse", "Leberknödel",
    "Paella",      "Şakşuka",      "Ratatouille", "Grünkohl",      "Kaiserschmarrn",      "Flammkuchen",
    "Moussaka",    "Goulash"};
const char *const kWays[] = {
    "nach Großmutters Art", "mit Kräutern", "überbacken", "vom Blech",   "à la maison", "für Gäste",
    "mit Schmand",          "süß-sauer",    "ohne Ei",    "aus dem Ofen"};
const char *const kAuthors[] = {"Jürgen Müller", "Zoë Ødegård",   "İsmail Çelik", "Anna Schäfer",
                                "Łukasz Wróbel", "Hélène Dubois", "Søren Kjær",   "Björn Weiß",
                                "Maria Núñez",   "Ayşe Yılmaz"};
const char *const kIngredients[] = {"250 g Weizenmehl (Type 405)",
                                    "3 Eier",
                                    "200 ml Vollmilch",
                                    "1 Prise Salz",
                                    "2 EL Öl",
                                    "500 g Zwiebeln, fein gewürfelt",
                                    "1 TL Kümmel",
                                    "150 g Bergkäse, gerieben",
                                    "1 Bund Petersilie",
                                    "2 Knoblauchzehen",
                                    "400 g Äpfel",
                                    "50 g Butter",
                                    "1 Päckchen Vanillezucker",
                                    "100 g Crème fraîche",
                                    "½ TL Muskatnuss"};
const char *const kSentences[] = {
    "Den Backofen auf 200 °C vorheizen und die Form gründlich fetten.",
    "Die Zwiebeln schälen, fein würfeln und in Butter glasig dünsten.",
    "Mehl, Eier und Milch zu einem glatten Teig verrühren und 20 Minuten ruhen lassen.",
    "Den Käse darüberstreuen und im Ofen goldbraun überbacken.",
    "Mit Salz, Pfeffer und frisch geriebener Muskatnuss abschmecken.",
    "Währenddessen die Äpfel schälen, entkernen und in dünne Spalten schneiden.",
    "Alles gut vermengen, abdecken und über Nacht kühl stellen.",
    "Vor dem Servieren mit gehackter Petersilie bestreuen.",
};

// Chooses one entry by taking the generator's output modulo the table size.
template <size_t N> QByteArray pick(const char *const (&words)[N], std::mt19937 &random)
{
    return QByteArray(words[random() % N]);
}

void writeStore(int recipes, const QString &folder)
{
    // The fixed seed makes the same recipe count always produce the same bytes.
    std::mt19937 random(20261213);
    QFile index(folder + QStringLiteral("RezList.dat")), data(folder + QStringLiteral("Rezepte.dat"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !data.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the bench store");
    qint64 offset = 0;
    QByteArray indexBytes;
    for (int i = 0; i < recipes; ++i) {
        QByteArray ingredients;
        // Ingredient lines are appended until the text reaches 280 bytes. Dropping the last CRLF
        // then leaves at least 278 bytes.
        while (ingredients.size() < 280)
            ingredients += pick(kIngredients, random) + "\r\n";
        ingredients.chop(2);
        QByteArray preparation;
        // Sentences are appended until 980 bytes. About one break in three is a CRLF, the others
        // spaces, and the final separator is kept.
        while (preparation.size() < 980)
            preparation += pick(kSentences, random) + (random() % 3 == 0 ? "\r\n" : " ");
        QByteArray picture;
        // Only every fifth recipe (i % 5 == 0) gets a picture: 15,360 to 30,719 random bytes.
        if (i % 5 == 0) {
            picture.resize(15 * 1024 + int(random() % (15 * 1024)));
            for (char &c : picture)
                c = char(random());
        }
        const int dimension = 1 + i % 6;
        // The category string takes its length from CategoryValueCounts for the dimension. Each
        // position is '1' with chance one in three, and one random position is then forced to '1',
        // so at least one is always set.
        QByteArray categories(CategoryValueCounts[size_t(dimension - 1)], '0');
        for (char &c : categories)
            c = random() % 3 == 0 ? '1' : '0';
        categories[int(random() % categories.size())] = '1';
        const QByteArray name =
            pick(kDishes, random) + ' ' + pick(kWays, random) + ' ' + QByteArray::number(i);
        // The write order fixes the offsets. Preparation starts at `offset`, ingredients at offset
        // plus the preparation length, and the picture after both. The next recipe starts at
        // pictureOffset plus the picture size.
        data.write(preparation);
        data.write(ingredients);
        data.write(picture);
        const qint64 pictureOffset = offset + preparation.size() + ingredients.size();
        // The picture size is split into two fields, size / 256 and size % 256. For example 20,000
        // bytes become 78 and 32. Without a picture all three picture fields are "-1". One recipe
        // in four is English, and even-numbered recipes are marked "True".
        const QList<QByteArray> lines = {name,
                                         pick(kAuthors, random),
                                         QByteArray::number(dimension),
                                         categories,
                                         i % 4 == 0 ? "English" : "German",
                                         i % 2 == 0 ? "True" : "False",
                                         "",
                                         QByteArray::number(offset),
                                         QByteArray::number(preparation.size()),
                                         QByteArray::number(offset + preparation.size()),
                                         QByteArray::number(ingredients.size()),
                                         picture.isEmpty() ? "-1" : QByteArray::number(pictureOffset),
                                         picture.isEmpty() ? "-1" : QByteArray::number(picture.size() / 256),
                                         picture.isEmpty() ? "-1" : QByteArray::number(picture.size() % 256),
                                         "-1",
                                         "-1",
                                         "False",
                                         "False"};
        // The index is built in memory and written in one call after the loop.
        for (const QByteArray &line : lines)
            indexBytes += line + "\r\n";
        offset = pictureOffset + picture.size();
    }
    index.write(indexBytes);
}

void copyLanguages(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("Languages"));
    const QDir source(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder + QStringLiteral("Languages/") + name);
}

} // namespace

QString realisticStore(int recipes)
{
    // One folder per recipe count, for example "saffin-bench-store-100000/".
    const QString folder = QDir::tempPath() + QStringLiteral("/saffin-bench-store-%1/").arg(recipes);
    // The "complete" marker is only written after everything else. A folder left by an interrupted
    // build therefore lacks it and is wiped and rebuilt.
    if (!QFile::exists(folder + QStringLiteral("complete"))) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        writeStore(recipes, folder);
        copyLanguages(folder);
        // Opening for writing creates the empty marker file.
        QFile(folder + QStringLiteral("complete")).open(QIODevice::WriteOnly);
    }
    return folder;
}

void copyRealisticStore(int recipes, const QString &folder)
{
    const QString source = realisticStore(recipes);
    QDir().mkpath(folder);
    // Copies, not links: the benchmarks that save and delete change both files. They are synced as
    // a user's files long on disk are: 600 MB still being written out would slow what is measured.
    for (const char *name : {"RezList.dat", "Rezepte.dat"}) {
        // QFile::copy fails when the target exists, so any earlier copy is removed first.
        QFile::remove(folder + QLatin1String(name));
        if (!QFile::copy(source + QLatin1String(name), folder + QLatin1String(name)))
            throw std::runtime_error("cannot copy the bench store");
        QFile copy(folder + QLatin1String(name));
        // The copy is reopened only to fsync it, so its data is on disk before the benchmark
        // starts measuring.
        if (!copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0)
            throw std::runtime_error("cannot sync the bench store");
    }
    copyLanguages(folder);
}

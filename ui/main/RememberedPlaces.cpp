/*
 * Reads and writes the main window's remembered places as "Key=Value" lines in a file of the data
 * folder: the current tab, whether the window is maximised, the place on each recipe tab and the
 * exchange address. restore() loads and parses the file, applies what it holds to the main window,
 * then records current() as m_atStart. save() writes only when current() differs from m_atStart,
 * while saveExchange() writes at once and moves m_atStart along. parse() refuses the whole file
 * when any required line is bad, and format() writes the same keys back with CRLF line ends.
 */
#include "ui/main/RememberedPlaces.h"

#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/main/MainWindow.h"

#include <QTabWidget>

#include <map>

namespace {

const char kFileName[] = "Saffin.ini";

// Accepts only text that toInt parses whole and that has no surrounding whitespace, so " 3" is
// refused. Empty text fails the parse, which is how a missing key ends up as nullopt.
std::optional<int> number(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && text.trimmed() == text ? std::optional<int>(value) : std::nullopt;
}

// Empty text counts as ticks, since all_of over nothing is true.
bool isTicks(const QByteArray &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return c == '0' || c == '1'; });
}

void appendTab(QList<QByteArray> &lines, const char *prefix, const RecipeTabPlace &place)
{
    lines << prefix + QByteArray("Dimension=") + QByteArray::number(place.dimension)
          << prefix + QByteArray("Ticks=") + place.ticks << prefix + QByteArray("Recipe=") + place.recipe
          << prefix + QByteArray("Reading=") + (place.reading ? "1" : "0");
    // Written only once chosen, so a file without the choice stays as it was.
    if (place.measures != MeasureSystem::AsWritten)
        lines << prefix + QByteArray("Measures=") + measureSystemName(place.measures).toLatin1();
}

// Leaves place untouched on false, because it is assigned only at the end once every line has been
// checked.
bool takeTab(const std::map<QByteArray, QByteArray> &values, const QByteArray &prefix, RecipeTabPlace &place)
{
    const auto dimension = values.find(prefix + "Dimension");
    const auto ticks = values.find(prefix + "Ticks");
    const auto recipe = values.find(prefix + "Recipe");
    // Dimension, Ticks and Recipe are required; Reading and Measures may be absent.
    if (dimension == values.end() || ticks == values.end() || recipe == values.end())
        return false;
    const std::optional<int> position = number(dimension->second);
    if (!position || !isTicks(ticks->second))
        return false;
    // Files from before the reading view have no line for it.
    const auto reading = values.find(prefix + "Reading");
    // Any value other than "0" or "1", such as "2", makes the whole tab unreadable.
    if (reading != values.end() && reading->second != "0" && reading->second != "1")
        return false;
    const auto measures = values.find(prefix + "Measures");
    // A missing Measures line means AsWritten; an unknown name gives nullopt and rejects the tab.
    const std::optional<MeasureSystem> system =
        measures == values.end() ? MeasureSystem::AsWritten
                                 : measureSystemNamed(QString::fromLatin1(measures->second));
    if (!system)
        return false;
    place = {*position, ticks->second, recipe->second, reading != values.end() && reading->second == "1",
             *system};
    return true;
}

} // namespace

RememberedPlaces::RememberedPlaces(const QString &dataDir, MainWindow &main)
    : m_main(main), m_file(dataDir + QLatin1String(kFileName))
{
}

void RememberedPlaces::restore()
{
    std::optional<QByteArray> bytes;
    try {
        bytes = m_file.load();
    } catch (const Error &) {
        // Unreadable: the start shows what it shows without the file, and the file stays as it is.
    }
    // A missing, unreadable or damaged file leaves the window exactly as it was built.
    if (const std::optional<Places> places = bytes ? parse(*bytes) : std::nullopt) {
        m_main.catalogueTab()->goTo(places->recipes);
        m_main.ownRecipesTab()->goTo(places->ownRecipes);
        // The tab is range-checked here because parse() does not check it, so -1 or an index past
        // the last page is ignored.
        if (places->tab >= 0 && places->tab < m_main.pageControl()->count())
            m_main.pageControl()->setCurrentIndex(places->tab);
        if (places->maximized)
            m_main.setWindowState(m_main.windowState() | Qt::WindowMaximized);
        m_exchange = places->exchange;
        if (m_exchange)
            m_main.useExchangeAddress(QString::fromUtf8(*m_exchange));
    }
    // Taken after applying the file, so a session that changes nothing makes save() write nothing.
    m_atStart = current();
}

void RememberedPlaces::saveExchange(const QString &address)
{
    m_exchange = address.toUtf8();
    // Updated before writing, so a later save() with unchanged places does not write again.
    m_atStart = current();
    m_file.save(format(m_atStart));
}

void RememberedPlaces::save()
{
    const Places places = current();
    // The default operator== compares every field, the exchange address included.
    if (places != m_atStart)
        m_file.save(format(places));
}

RememberedPlaces::Places RememberedPlaces::current() const
{
    return {m_main.pageControl()->currentIndex(), m_main.isMaximized(), m_main.catalogueTab()->place(),
            m_main.ownRecipesTab()->place(), m_exchange};
}

std::optional<RememberedPlaces::Places> RememberedPlaces::parse(const QByteArray &bytes)
{
    std::map<QByteArray, QByteArray> values;
    for (const QByteArray &line : splitLines(bytes)) {
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        // A line without '=' or beginning with '=' marks the whole file as damaged.
        if (equals <= 0)
            return std::nullopt;
        // With duplicate keys the later line wins.
        values[line.left(equals)] = line.mid(equals + 1);
    }
    Places places;
    // operator[] inserts an empty value for a missing key, which number() then rejects.
    const std::optional<int> tab = number(values["Tab"]);
    const std::optional<int> maximized = number(values["Maximized"]);
    if (!tab || !maximized || *maximized < 0 || *maximized > 1 ||
        !takeTab(values, "Recipes.", places.recipes) || !takeTab(values, "OwnRecipes.", places.ownRecipes))
        return std::nullopt;
    places.tab = *tab;
    places.maximized = *maximized == 1;
    // An empty "Exchange=" value is kept as an empty address rather than as none.
    if (const auto exchange = values.find("Exchange"); exchange != values.end())
        places.exchange = exchange->second;
    return places;
}

QByteArray RememberedPlaces::format(const Places &places)
{
    QList<QByteArray> lines{"Tab=" + QByteArray::number(places.tab),
                            "Maximized=" + QByteArray::number(places.maximized ? 1 : 0)};
    appendTab(lines, "Recipes.", places.recipes);
    appendTab(lines, "OwnRecipes.", places.ownRecipes);
    if (places.exchange)
        lines << "Exchange=" + *places.exchange;
    // Example output: "Tab=2", "Maximized=0", then the "Recipes." and "OwnRecipes." lines, each
    // joined with CRLF.
    return joinLinesCrLf(lines);
}

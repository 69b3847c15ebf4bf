/*
 * Serves the shopping list's lines with their ticks to the pages. Every write to the list text
 * goes through a keeper that can be replaced, which by default is editFile on the list file. Ticks
 * are stored apart in a side file, keyed by (occurrence, text) as keysOf numbers repeated lines.
 * lines, setTicked and removeTicked each hold m_mutex across reading the list, reading the tick
 * file and any write, so two requests never interleave.
 */
#include "core/serve/HouseholdList.h"

#include "core/common/FileIO.h"
#include "core/common/TextLines.h"

#include <QHash>

HouseholdList::HouseholdList(const QString &dataDir)
    : m_file(dataDir), m_ticksPath(dataDir + ticksFileName()),
      m_keeper([this](const Edit &edit) { editFile(edit); })
{
}

void HouseholdList::setKeeper(Keeper keeper)
{
    const std::lock_guard lock(m_mutex);
    // An empty keeper brings back the file-writing default, so the list is never left without a
    // keeper.
    m_keeper = keeper ? std::move(keeper) : Keeper([this](const Edit &edit) { editFile(edit); });
}

void HouseholdList::editFile(const Edit &edit)
{
    const QString text = m_file.load().value_or(QString());
    const QString next = edit(text);
    // An edit that changes nothing writes nothing.
    if (next != text)
        m_file.save(next);
}

QStringList HouseholdList::listLines()
{
    return linesOf(m_file.load().value_or(QString()));
}

QStringList HouseholdList::linesOf(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // "milk\neggs\n" splits into milk, eggs and an empty last item, which is dropped. "milk\n\n"
    // still keeps one empty line after milk.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break of the last line starts no further line
    return lines;
}

QList<HouseholdList::TickKey> HouseholdList::keysOf(const QStringList &lines)
{
    QHash<QString, int> seen;
    QList<TickKey> keys;
    keys.reserve(lines.size());
    for (const QString &line : lines)
        keys.append({++seen[line], line});
    return keys;
}

QList<HouseholdList::TickKey> HouseholdList::loadTicks()
{
    QList<TickKey> ticks;
    const std::optional<QByteArray> bytes = readFileIfExists(m_ticksPath);
    if (!bytes)
        return ticks;
    for (const QByteArray &line : splitLines(*bytes)) {
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        // Lines without a tab, with the tab first, or with a count that is not a positive number
        // are skipped.
        const int occurrence = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        if (ok && occurrence > 0)
            ticks.append({occurrence, QString::fromUtf8(line.mid(tab + 1))});
    }
    return ticks;
}

void HouseholdList::saveTicks(const QList<TickKey> &ticks, const QStringList &lines)
{
    // Ticks of lines no longer in the list are dropped on the way.
    const QList<TickKey> present = keysOf(lines);
    QList<QByteArray> out;
    for (const TickKey &tick : ticks)
        if (present.contains(tick))
            out.append(QByteArray::number(tick.first) + '\t' + tick.second.toUtf8());
    writeFileAtomically(m_ticksPath, joinLinesCrLf(out));
}

QList<HouseholdList::Line> HouseholdList::lines()
{
    const std::lock_guard lock(m_mutex);
    const QStringList lines = listLines();
    const QList<TickKey> ticks = loadTicks();
    const QList<TickKey> keys = keysOf(lines);
    QList<Line> out;
    out.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        out.append({lines[i], ticks.contains(keys[i])});
    return out;
}

void HouseholdList::addRecipe(QByteArrayView name, QByteArrayView ingredients)
{
    const std::lock_guard lock(m_mutex);
    m_keeper([&](const QString &text) { return text + recipeBlockFor(text, name, ingredients); });
}

bool HouseholdList::setTicked(int index, const QString &text, bool ticked)
{
    const std::lock_guard lock(m_mutex);
    const QStringList lines = listLines();
    if (index < 0 || index >= lines.size() || lines[index] != text)
        return false;
    const TickKey key = keysOf(lines)[index];
    QList<TickKey> ticks = loadTicks();
    // Removing first leaves at most one entry per key, whether a line is ticked twice or a line
    // never ticked is unticked.
    ticks.removeAll(key);
    if (ticked)
        ticks.append(key);
    saveTicks(ticks, lines);
    return true;
}

int HouseholdList::removeTicked()
{
    const std::lock_guard lock(m_mutex);
    const QList<TickKey> ticks = loadTicks();
    QStringList kept;
    int removed = 0;
    // The edit works on the text the keeper hands it, so the lines are split and numbered again
    // inside the edit rather than reused from before.
    m_keeper([&](const QString &text) {
        const QStringList lines = linesOf(text);
        const QList<TickKey> keys = keysOf(lines);
        kept.clear();
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!ticks.contains(keys[i]))
                kept.append(lines[i]);
        removed = int(lines.size() - kept.size());
        if (removed == 0)
            return text;
        // The last line keeps its break, or its lack of one, where the user may be typing on.
        const bool broken = text.endsWith(u'\n');
        return kept.isEmpty() ? QString() : kept.join(u'\n') + (broken ? QStringLiteral("\n") : QString());
    });
    if (removed == 0)
        return 0;
    // The ticked lines are gone from the list, so the tick file is written again with no entries.
    saveTicks({}, kept);
    return removed;
}

/*
 * Keeps three lists in step. m_all holds every name in cookbook order, and m_given holds the names
 * as the caller last gave them. m_names lists the shown rows, and m_shownAt gives their positions
 * in m_all while a needle narrows. Whole replacements go through takeSorted and a model reset.
 * refreshNames and removeName change a single row with insert or remove notifications, so views
 * keep their selection. Narrowing searches m_lowered, a lowered copy of m_all that lowerAll
 * rebuilds whenever m_loweredStarts has been cleared by a change to m_all.
 */
#include "ui/browse/SortedNameModel.h"

#include "core/store/NameCollation.h"
#include "core/store/SearchLowering.h"

SortedNameModel::SortedNameModel(NameCollation &collation, QObject *parent)
    : QAbstractListModel(parent), m_collation(collation)
{
}

void SortedNameModel::setNames(const QList<QByteArray> &names)
{
    // NameCollation works out the cookbook order, while the given list is kept in the caller's
    // order for later comparison by refreshNames.
    takeSorted(m_collation.sorted(names), names);
}

void SortedNameModel::setNames(const QList<QByteArray> &names, const QList<QByteArray> &sorted)
{
    takeSorted(sorted, names);
}

void SortedNameModel::setNamesInOrder(const QList<QByteArray> &names)
{
    takeSorted(names, names);
}

// sorted is taken by value and moved into m_all. The current needle stays and is applied again to
// the new names.
void SortedNameModel::takeSorted(QList<QByteArray> sorted, const QList<QByteArray> &given)
{
    beginResetModel();
    m_all = std::move(sorted);
    m_given = given;
    // Clearing the starts marks the lowered copy stale, and lowerAll rebuilds it at the next use.
    m_loweredStarts.clear();
    fillShown();
    endResetModel();
}

void SortedNameModel::refreshNames(const QList<QByteArray> &names)
{
    // The same list given again changes nothing, not even a reset.
    if (names == m_given)
        return;
    // Only m_given with exactly one name appended counts. Any other change, such as a removal, a
    // reordering or two additions, rebuilds everything through setNames.
    const bool oneAdded =
        names.size() == m_given.size() + 1 && std::equal(m_given.cbegin(), m_given.cend(), names.cbegin());
    if (!oneAdded) {
        setNames(names);
        return;
    }
    // Given last, it follows every name that sorts equal to it.
    const QByteArray &added = names.last();
    const quint64 rank = m_collation.rankOf(added);
    // upper_bound by rank places the name after every name of equal rank. With ranks 3, 5, 5, 8 in
    // m_all and a new rank of 5, at is 3.
    auto after = [this, rank](const QList<QByteArray> &sorted) {
        return std::upper_bound(
                   sorted.cbegin(), sorted.cend(), rank,
                   [this](quint64 r, const QByteArray &name) { return r < m_collation.rankOf(name); }) -
               sorted.cbegin();
    };
    const qsizetype at = after(m_all);
    m_all.insert(at, added);
    m_loweredStarts.clear();
    m_given = names;
    if (!isNarrowed()) {
        beginInsertRows(QModelIndex(), int(at), int(at));
        m_names = m_all;
        endInsertRows();
        return;
    }
    // Positions at or after the insertion point move up by one: m_shownAt {1, 3, 4} with at 3
    // becomes {1, 4, 5}.
    for (qsizetype &index : m_shownAt)
        index += index >= at;
    // matches rebuilds the lowered copy here, because m_loweredStarts was just cleared.
    if (!matches(at))
        return;
    // The shifted positions stay ascending, so lower_bound gives the row: in {1, 4, 5} with at 3
    // the new name goes in at row 1.
    const qsizetype row = std::lower_bound(m_shownAt.cbegin(), m_shownAt.cend(), at) - m_shownAt.cbegin();
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_names.insert(row, added);
    m_shownAt.insert(row, at);
    endInsertRows();
}

void SortedNameModel::removeName(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= m_names.size())
        return;
    // beginRemoveRows comes before any list changes, so views are told while the old content is
    // still there.
    beginRemoveRows(QModelIndex(), row, row);
    const qsizetype at = isNarrowed() ? m_shownAt.at(row) : row;
    // The name given last at that place goes too, so a later refresh compares with what is shown.
    const QByteArray &name = m_all.at(at);
    // Counts the equal names before this one, so the n-th equal entry in m_all removes the n-th
    // equal entry in m_given. With m_all ["Soup", "Soup"] and at 1, same is 1 and the second
    // "Soup" is dropped.
    qsizetype same = 0;
    for (qsizetype r = 0; r < at; ++r)
        same += m_all.at(r) == name;
    for (qsizetype i = 0; i < m_given.size(); ++i)
        if (m_given.at(i) == name && same-- == 0) {
            m_given.removeAt(i);
            break;
        }
    // Shown whole, the list of those shown is the list of all: one list is changed, not two copies.
    if (!isNarrowed())
        m_names.clear();
    m_all.removeAt(at);
    m_loweredStarts.clear();
    if (!isNarrowed()) {
        m_names = m_all;
    } else {
        m_names.removeAt(row);
        m_shownAt.removeAt(row);
        // Positions after the removed one move down by one: removing row 1 of {1, 4, 5} leaves {1,
        // 5}, which becomes {1, 4}.
        for (qsizetype &index : m_shownAt)
            index -= index > at;
    }
    endRemoveRows();
}

void SortedNameModel::narrow(const QString &text)
{
    const QByteArray needle = searchLoweredText(text);
    // Compared after lowering, so texts that lower alike cause no reset.
    if (needle == m_needle)
        return;
    // A longer text finds only among what the shorter one found.
    const bool within = isNarrowed() && needle.contains(m_needle);
    beginResetModel();
    m_needle = needle;
    if (within) {
        QList<QByteArray> names;
        QList<qsizetype> shownAt;
        for (const qsizetype index : std::as_const(m_shownAt))
            if (matches(index)) {
                names.append(m_all.at(index));
                shownAt.append(index);
            }
        m_names = std::move(names);
        m_shownAt = std::move(shownAt);
    } else {
        // A widening, a changed text or a first narrowing searches all names again.
        fillShown();
    }
    endResetModel();
}

void SortedNameModel::fillShown()
{
    m_shownAt.clear();
    // With no needle every name is shown and m_shownAt stays empty.
    if (!isNarrowed()) {
        m_names = m_all;
        return;
    }
    lowerAll();
    m_names.clear();
    // One sweep through all names: each find names the entry it lies in, and the sweep goes on after it.
    const QByteArrayView text(m_lowered);
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(m_needle, from)) >= 0;) {
        // upper_bound minus one gives the name holding the find. With starts {0, 6, 12} a find at
        // 8 lies in name 1.
        const qsizetype index = std::upper_bound(m_loweredStarts.cbegin(), m_loweredStarts.cend(), at) -
                                m_loweredStarts.cbegin() - 1;
        const qsizetype next = m_loweredStarts.at(index + 1);
        if (at + m_needle.size() < next) { // not across the line break that ends the name
            m_names.append(m_all.at(index));
            m_shownAt.append(index);
        }
        // The search resumes at the next name's start, so each name is appended at most once,
        // however often it contains the needle.
        from = next;
    }
}

bool SortedNameModel::matches(qsizetype index) const
{
    lowerAll();
    // The slice leaves out the line break that ends each name, so its length is the next start
    // minus one minus this start.
    const qsizetype start = m_loweredStarts.at(index);
    return QByteArrayView(m_lowered)
        .sliced(start, m_loweredStarts.at(index + 1) - 1 - start)
        .contains(m_needle);
}

void SortedNameModel::lowerAll() const
{
    // The copy is current when it holds one start per name plus the end. Every change to m_all
    // clears the starts, so the sizes differ. An empty m_all still gets one start, 0.
    if (m_loweredStarts.size() == m_all.size() + 1)
        return;
    m_lowered.clear();
    m_loweredStarts.clear();
    m_loweredStarts.reserve(m_all.size() + 1);
    qsizetype bytes = 0;
    for (const QByteArray &name : m_all)
        bytes += name.size() + 1;
    m_lowered.reserve(bytes + bytes / 2 + 4);
    for (const QByteArray &name : m_all) {
        m_loweredStarts.append(m_lowered.size());
        appendSearchLowered(m_lowered, name);
        m_lowered.append('\n');
    }
    m_loweredStarts.append(m_lowered.size());
}

int SortedNameModel::rowOf(QByteArrayView name) const
{
    // A linear search over the shown rows only, so a name hidden by narrowing gives -1.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i) == name)
            return int(i);
    return -1;
}

int SortedNameModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an item has no child rows.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant SortedNameModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    // The tool tip shows the same full name, for names wider than the view.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return QString::fromUtf8(m_names.at(index.row()));
    return {};
}

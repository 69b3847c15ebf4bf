/*
 * A list model of UTF-8 names kept in NameCollation order, with m_given holding the list as last
 * handed in. refreshNames compares new input with m_given to choose between doing nothing,
 * inserting one row or a full reset. removeName keeps m_given in step with the rows. The collation
 * is held by reference, so it must outlive the model.
 */
#include "browse/SortedNameModel.h"

#include "store/NameCollation.h"

SortedNameModel::SortedNameModel(NameCollation &collation, QObject *parent)
    : QAbstractListModel(parent), m_collation(collation)
{
}

void SortedNameModel::setNames(const QList<QByteArray> &names)
{
    // The names are sorted before the reset begins, so views see the reset only around the swap.
    QList<QByteArray> sorted = m_collation.sorted(names);
    beginResetModel();
    m_names = std::move(sorted);
    m_given = names;
    endResetModel();
}

void SortedNameModel::setNamesInOrder(const QList<QByteArray> &names)
{
    beginResetModel();
    m_names = names;
    m_given = names;
    endResetModel();
}

void SortedNameModel::refreshNames(const QList<QByteArray> &names)
{
    if (names == m_given)
        return;
    // A single added name means the old list is an exact prefix of the new one: after [b, a], the
    // list [b, a, c] counts, but [a, b, c] does not and takes the full reset.
    const bool oneAdded = names.size() == m_given.size() + 1 &&
                          std::equal(m_given.cbegin(), m_given.cend(), names.cbegin());
    if (!oneAdded) {
        setNames(names);
        return;
    }
    // Given last, it follows every name that sorts equal to it.
    const QByteArray &added = names.last();
    const quint64 rank = m_collation.rankOf(added);
    // upper_bound finds the first row whose rank exceeds the new name's. It relies on m_names
    // being in rising rank order.
    const auto at = std::upper_bound(m_names.cbegin(), m_names.cend(), rank, [this](quint64 r, const QByteArray &name) {
        return r < m_collation.rankOf(name);
    });
    const int row = int(at - m_names.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    m_names.insert(row, added);
    m_given = names;
    endInsertRows();
}

void SortedNameModel::removeName(int row)
{
    if (row < 0 || row >= m_names.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The name given last at that place goes too, so a later refresh compares with what is shown.
    const QByteArray &name = m_names.at(row);
    // same counts the copies of the name above the row. For rows [a, b, b] and row 2 it is 1, so
    // the second b in m_given is the one removed.
    qsizetype same = 0;
    for (qsizetype r = 0; r < row; ++r)
        same += m_names.at(r) == name;
    for (qsizetype i = 0; i < m_given.size(); ++i)
        if (m_given.at(i) == name && same-- == 0) {
            m_given.removeAt(i);
            break;
        }
    m_names.removeAt(row);
    endRemoveRows();
}

int SortedNameModel::rowOf(QByteArrayView name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i) == name)
            return int(i);
    return -1;
}

int SortedNameModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant SortedNameModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return QString::fromUtf8(m_names.at(index.row()));
    return {};
}

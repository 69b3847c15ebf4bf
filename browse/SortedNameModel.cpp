#include "browse/SortedNameModel.h"

#include "store/NameCollation.h"

SortedNameModel::SortedNameModel(NameCollation &collation, QObject *parent)
    : QAbstractListModel(parent), m_collation(collation)
{
}

void SortedNameModel::setNames(const QList<QByteArray> &names)
{
    QList<QByteArray> sorted = m_collation.sorted(names);
    beginResetModel();
    m_names = std::move(sorted);
    endResetModel();
}

void SortedNameModel::removeName(int row)
{
    if (row < 0 || row >= m_names.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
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

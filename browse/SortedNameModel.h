#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>

class NameCollation;

// The names of a recipe list, kept in cookbook order (see NameCollation): alphabetical in the
// user's locale, letter case ignored, equal names in the order given.
class SortedNameModel : public QAbstractListModel {
public:
    explicit SortedNameModel(NameCollation &collation, QObject *parent = nullptr);

    void setNames(const QList<QByteArray> &names); // UTF-8; replaces the whole content
    void setNamesInOrder(const QList<QByteArray> &names); // the same for names already in cookbook order
    // The same content as setNames gives, reached with the least change: nothing when the names are
    // those given last, one inserted row when one name was added at their end.
    void refreshNames(const QList<QByteArray> &names);
    void removeName(int row);

    const QList<QByteArray> &names() const { return m_names; }
    const QByteArray &nameAt(int row) const { return m_names.at(row); }
    int rowOf(QByteArrayView name) const; // the first row holding exactly these bytes, or -1

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    NameCollation &m_collation;
    QList<QByteArray> m_names;
    QList<QByteArray> m_given; // as last given, in their order
};

#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>

class NameCollation;

// The names of a recipe list, kept in cookbook order (see NameCollation): alphabetical in the
// user's locale, letter case ignored, equal names in the order given. A narrowing text shows only
// the names that contain it, letter case folded as the search folds it; rows count what is shown.
class SortedNameModel : public QAbstractListModel {
public:
    explicit SortedNameModel(NameCollation &collation, QObject *parent = nullptr);

    void setNames(const QList<QByteArray> &names);        // UTF-8; replaces the whole content
    void setNamesInOrder(const QList<QByteArray> &names); // the same for names already in cookbook order
    // The same for names given with their cookbook order worked out already.
    void setNames(const QList<QByteArray> &names, const QList<QByteArray> &sorted);
    // The same content as setNames gives, reached with the least change: nothing when the names are
    // those given last, one inserted row when one name was added at their end.
    void refreshNames(const QList<QByteArray> &names);
    void removeName(int row);

    // Shows only the names containing `text`; an empty text shows them all.
    void narrow(const QString &text);
    bool isNarrowed() const { return !m_needle.isEmpty(); }
    int totalCount() const { return int(m_all.size()); } // shown or not

    const QList<QByteArray> &names() const { return m_names; } // those shown
    const QByteArray &nameAt(int row) const { return m_names.at(row); }
    int rowOf(QByteArrayView name) const; // the first row holding exactly these bytes, or -1

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void takeSorted(QList<QByteArray> sorted, const QList<QByteArray> &given);
    void fillShown(); // m_names and m_shownAt from m_all for the narrowing text
    bool matches(qsizetype index) const;
    void lowerAll() const;

    NameCollation &m_collation;
    QList<QByteArray> m_all;    // every name, in cookbook order
    QList<QByteArray> m_names;  // those shown
    QList<qsizetype> m_shownAt; // where each shown name stands in m_all, while narrowed
    QList<QByteArray> m_given;  // as last given, in their order
    QByteArray m_needle;        // the narrowing text, lowered, UTF-8
    // m_all lowered, each name ended by a line break, in one piece so a narrowing is one sweep;
    // made at the first narrowing after a change. m_loweredStarts holds where each name starts, and the end.
    mutable QByteArray m_lowered;
    mutable QList<qsizetype> m_loweredStarts;
};

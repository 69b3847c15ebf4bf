#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

class RecipeStore;

// The data file mapped into memory, its texts read as the search reads them.
class SearchedDataFile {
public:
    explicit SearchedDataFile(const QString &path); // throws Error when it cannot be read
    SearchedDataFile(const SearchedDataFile &) = delete;
    SearchedDataFile &operator=(const SearchedDataFile &) = delete;

    qint64 size() const { return m_bytes.size(); }
    // A record's ingredients and preparation (the record's bytes as the index holds them); nullopt
    // for a text the damage report names (unreadable) or that lies outside the file.
    std::pair<std::optional<QByteArrayView>, std::optional<QByteArrayView>>
    textsOf(QByteArrayView recordBytes, bool unreadable) const;

private:
    QFile m_file;
    QByteArrayView m_bytes;
};

// SearchRecipes over the whole store. The lower-cased texts are gathered at the first search and
// then kept in step with the store's additions and deletions.
class RecipeSearch {
public:
    explicit RecipeSearch(RecipeStore &store);
    ~RecipeSearch();
    RecipeSearch(const RecipeSearch &) = delete;
    RecipeSearch &operator=(const RecipeSearch &) = delete;

    // lowerText: UTF-8, already lower-cased; mode 0 name/author, 1 + ingredients, 2 + preparation;
    // dimension "0" for all or "1" to "6". Names in index order.
    QList<QByteArray> SearchRecipes(QByteArrayView lowerText, int mode, QByteArrayView dimension);
    // The same names as the store's own lines: valid until the store next changes.
    QList<QByteArrayView> matchingLines(QByteArrayView lowerText, int mode, QByteArrayView dimension);

    // Gathers the lower-cased texts on another thread (at start-up), so the first search need not.
    void prepareInBackground();

    // Bytes of lower-cased text held, and whether it is gathered yet.
    qint64 heldTextBytes() const;
    bool isPrepared() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

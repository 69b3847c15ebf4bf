/*
 * Holds the deleted recipe names kept in DelRez.dat, with a set of case-folded keys built on first
 * lookup for comparisons that ignore letter case. Changes are prepared as a Change holding the new
 * list and its CRLF-joined bytes, and adopt then takes that list into memory.
 */
#include "core/store/DeletedNames.h"

#include "core/common/TextLines.h"

namespace {

// Folded character by character, as a comparison that ignores letter case folds them.
QString caseKey(QByteArrayView utf8)
{
    QString key = QString::fromUtf8(utf8);
    for (QChar &c : key)
        c = c.toCaseFolded();
    return key;
}

} // namespace

DeletedNames::DeletedNames(const QString &dataDir) : m_file(dataDir + QStringLiteral("DelRez.dat")) {}

void DeletedNames::load()
{
    // When the file yields no bytes, the previous names stay; the key set is dropped either way
    // and rebuilt by the next contains.
    if (const auto bytes = m_file.load())
        m_names = splitLines(*bytes);
    m_keys.reset();
}

bool DeletedNames::contains(QByteArrayView name) const
{
    if (!m_keys) {
        m_keys.emplace();
        m_keys->reserve(m_names.size());
        for (const QByteArray &entry : m_names)
            m_keys->insert(caseKey(entry));
    }
    return m_keys->contains(caseKey(name));
}

void DeletedNames::clear()
{
    m_file.save(QByteArray());
    m_names.clear();
    m_keys.reset();
}

DeletedNames::Change DeletedNames::changeTo(QList<QByteArray> names, std::optional<QByteArray> added)
{
    QByteArray bytes = joinLinesCrLf(names);
    return {std::move(names), std::move(bytes), std::move(added)};
}

DeletedNames::Change DeletedNames::withAdded(QByteArrayView name) const
{
    QList<QByteArray> names = m_names;
    names.append(name.toByteArray());
    return changeTo(std::move(names), name.toByteArray());
}

std::optional<DeletedNames::Change> DeletedNames::withoutLast(QByteArrayView name) const
{
    QList<QByteArray> names = m_names;
    // Only the last exact, case-sensitive match is removed, so earlier duplicates remain.
    const qsizetype at = names.lastIndexOf(name);
    if (at < 0)
        return std::nullopt;
    names.removeAt(at);
    return changeTo(std::move(names), std::nullopt);
}

void DeletedNames::adopt(Change change)
{
    m_names = std::move(change.names);
    // An added name only needs its key inserted when the set exists; after a removal another entry
    // may share the key, so the set is rebuilt instead.
    if (!change.added)
        m_keys.reset();
    else if (m_keys)
        m_keys->insert(caseKey(*change.added));
}

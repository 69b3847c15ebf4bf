/*
 * Keeps the favourite recipe names in memory, read from and written to "Mlist.dat" through a
 * DataFile, and compares names by decoding their bytes as UTF-8 and ignoring letter case. load
 * replaces the list and save writes it whole; append, remove and sortInMemory change only the list
 * in memory until the next save.
 */
#include "core/store/Favourites.h"

#include "core/common/FileIO.h"
#include "core/common/TextLines.h"

#include <QCollator>
#include <QString>

#include <algorithm>

namespace {

bool sameIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    // Both sides are decoded from UTF-8 before comparing, so letters outside ASCII also match
    // across case.
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

FavouriteNames::FavouriteNames(const QString &dataDir) : m_file(dataDir + QStringLiteral("Mlist.dat")) {}

void FavouriteNames::load()
{
    // Cleared first, so a missing file leaves an empty list rather than the one held before.
    m_names.clear();
    if (const auto bytes = m_file.load())
        m_names = splitLines(*bytes);
}

void FavouriteNames::save() const
{
    m_file.save(joinLinesCrLf(m_names));
}

bool FavouriteNames::contains(QByteArrayView name) const
{
    return std::any_of(m_names.begin(), m_names.end(),
                       [&](const QByteArray &entry) { return sameIgnoringCase(entry, name); });
}

void FavouriteNames::append(const QByteArray &name)
{
    // No check against contains, so a name already listed is listed twice.
    m_names.append(name);
}

bool FavouriteNames::remove(QByteArrayView name)
{
    const auto it = std::find_if(m_names.begin(), m_names.end(),
                                 [&](const QByteArray &entry) { return sameIgnoringCase(entry, name); });
    if (it == m_names.end())
        return false;
    // Only the first match goes; any later duplicate of the name stays listed.
    m_names.erase(it);
    return true;
}

void FavouriteNames::sortInMemory()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps names that collate equal, such as "Soup" and "soup", in their earlier
    // order.
    std::stable_sort(m_names.begin(), m_names.end(), [&](const QByteArray &a, const QByteArray &b) {
        return collator.compare(QString::fromUtf8(a), QString::fromUtf8(b)) < 0;
    });
}

/*
 * Orders picture offers for fetching and reads srcset candidates as offers. picturesInOrder sorts
 * the offers into three groups, and chosenPicture takes the first address of that order.
 */
#include "core/import/PictureChoice.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

QStringList picturesInOrder(const QList<PictureOffer> &offers)
{
    QList<PictureOffer> fitting, unsized, above;
    for (const PictureOffer &offer : offers) {
        if (offer.address.isEmpty())
            continue;
        (offer.width <= 0 ? unsized : offer.width <= kMaxPictureWidth ? fitting : above).append(offer);
    }
    std::stable_sort(fitting.begin(), fitting.end(),
                     [](const PictureOffer &a, const PictureOffer &b) { return a.width > b.width; });
    std::stable_sort(above.begin(), above.end(),
                     [](const PictureOffer &a, const PictureOffer &b) { return a.width < b.width; });
    QStringList addresses;
    QSet<QString> listed;
    for (const QList<PictureOffer> *group : {&fitting, &unsized, &above})
        for (const PictureOffer &offer : *group)
            if (!listed.contains(offer.address)) {
                listed.insert(offer.address);
                addresses.append(offer.address);
            }
    return addresses;
}

QString chosenPicture(const QList<PictureOffer> &offers)
{
    return picturesInOrder(offers).value(0);
}

QList<PictureOffer> srcsetOffers(const QString &srcset)
{
    static const QRegularExpression candidate(
        QStringLiteral("\\s*([^\\s,][^\\s]*?)(?:\\s+(\\d+)([wx]))?\\s*(?:,|$)"));
    QList<PictureOffer> offers;
    for (const QRegularExpressionMatch &match : candidate.globalMatch(srcset)) {
        if (match.captured(1).isEmpty())
            continue;
        // A density ("2x") stands for the size the page shows times that: bigger is better too.
        const int number = match.captured(2).toInt();
        // A density is scaled by 500, so "2x" ranks as 1000 and "1x" as 500. A candidate without a
        // descriptor gets 0 and counts as unsized.
        offers.append({match.captured(1), match.captured(3) == QLatin1String("x") ? number * 500 : number});
    }
    return offers;
}

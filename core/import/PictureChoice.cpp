#include "core/import/PictureChoice.h"

#include <QRegularExpression>

QString chosenPicture(const QList<PictureOffer> &offers)
{
    const PictureOffer *fitting = nullptr, *smallestAbove = nullptr, *unsized = nullptr;
    for (const PictureOffer &offer : offers) {
        if (offer.address.isEmpty())
            continue;
        if (offer.width <= 0) {
            if (!unsized)
                unsized = &offer;
        } else if (offer.width <= kMaxPictureWidth) {
            if (!fitting || offer.width > fitting->width)
                fitting = &offer;
        } else if (!smallestAbove || offer.width < smallestAbove->width) {
            smallestAbove = &offer;
        }
    }
    for (const PictureOffer *offer : {fitting, unsized, smallestAbove})
        if (offer)
            return offer->address;
    return {};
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
        offers.append({match.captured(1), match.captured(3) == QLatin1String("x") ? number * 500 : number});
    }
    return offers;
}

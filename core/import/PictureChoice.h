#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which of the pictures a page offers to fetch: the largest that fits the limit, since the store
// scales it into its box anyway and a larger one costs only time; when every offer is larger, the
// smallest of them.
inline constexpr int kMaxPictureWidth = 2048;

struct PictureOffer {
    QString address;
    int width = 0; // 0 when the page does not say
};

// The addresses in the order to try them: those that fit the limit, largest first; then those without
// a width, in the order given; then the larger ones, smallest first. Each address once.
QStringList picturesInOrder(const QList<PictureOffer> &offers);

// The first of them; empty without offers.
QString chosenPicture(const QList<PictureOffer> &offers);

// The offers of an <img srcset> or <source srcset> ("a.jpg 300w, b.jpg 1200w", "a.jpg 1x, b.jpg 2x").
QList<PictureOffer> srcsetOffers(const QString &srcset);

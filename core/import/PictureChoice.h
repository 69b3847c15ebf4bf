#pragma once

#include <QList>
#include <QString>

// Which of the pictures a page offers to fetch: the largest that fits the limit, since the store
// scales it into its box anyway and a larger one costs only time; when every offer is larger, the
// smallest of them.
inline constexpr int kMaxPictureWidth = 2048;

struct PictureOffer {
    QString address;
    int width = 0; // 0 when the page does not say
};

// The chosen address; offers without a width count as fitting, after every one with a width. Empty
// without offers.
QString chosenPicture(const QList<PictureOffer> &offers);

// The offers of an <img srcset> or <source srcset> ("a.jpg 300w, b.jpg 1200w", "a.jpg 1x, b.jpg 2x").
QList<PictureOffer> srcsetOffers(const QString &srcset);

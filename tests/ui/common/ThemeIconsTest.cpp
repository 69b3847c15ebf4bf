#include "ui/common/ThemeIcons.h"

#include <QImage>
#include <gtest/gtest.h>

// Each picture is taken into the program when it is built, in the tool bars' size and twice that.
TEST(ThemeIcons, EveryIconHasTheToolBarSizeAndTwiceThat)
{
    for (int i = 0; i < kThemeIconCount; ++i) {
        const QIcon icon = themeIcon(ThemeIcon(i));
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(24, 24))) << i;
        EXPECT_TRUE(sizes.contains(QSize(48, 48))) << i;
        const QImage picture = icon.pixmap(QSize(24, 24)).toImage();
        EXPECT_EQ(picture.size(), QSize(24, 24)) << i;
        EXPECT_TRUE(picture.hasAlphaChannel()) << i;
    }
}

TEST(ThemeIcons, EveryIconIsItsOwnPicture)
{
    QList<QImage> seen;
    for (int i = 0; i < kThemeIconCount; ++i) {
        const QImage picture = themeIcon(ThemeIcon(i)).pixmap(QSize(24, 24)).toImage();
        EXPECT_FALSE(seen.contains(picture)) << i;
        seen << picture;
    }
}

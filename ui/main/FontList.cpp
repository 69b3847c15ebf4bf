/*
 * Fills the font box with the system's font families, without duplicates and sorted regardless of
 * case, and leaves no entry selected.
 */
#include "ui/main/FontList.h"

#include <QComboBox>
#include <QFontDatabase>

#include <algorithm>

void FillFontList(QComboBox &fontNameBox)
{
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    fontNameBox.addItems(families);
    fontNameBox.setCurrentIndex(-1);
}

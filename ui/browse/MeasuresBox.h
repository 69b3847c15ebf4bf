#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"

#include <QComboBox>

// The measures a recipe tab shows its recipe in: as written, metric or US. Beside the scale box.
class MeasuresBox : public QComboBox {
    Q_OBJECT
public:
    MeasuresBox(QWidget *parent, const QString &name);

    MeasureSystem system() const;
    void setSystem(MeasureSystem system); // quietly
    void setLanguage(Language language);  // of its entries and tool tip

Q_SIGNALS:
    void systemChosen(); // the user chose other measures
};

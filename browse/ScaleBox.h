#pragma once

#include "kitchen/Language.h"

#include <QComboBox>

// The factor a recipe tab shows its recipe for: ½, 1, 1½, 2, 3, 4 to choose, or any factor typed in.
class ScaleBox : public QComboBox {
    Q_OBJECT
public:
    ScaleBox(QWidget *parent, const char *name);

    double factor() const { return m_factor; }
    void reset();                        // back to 1, quietly
    void setLanguage(Language language); // of its tool tip and the decimal mark it writes

Q_SIGNALS:
    void factorChosen(double factor); // the user chose or typed a new factor

private:
    void take(const QString &text);

    double m_factor = 1;
    Language m_language = Language::English;
};

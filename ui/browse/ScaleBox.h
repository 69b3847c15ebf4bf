#pragma once

#include "core/common/Language.h"

#include <QComboBox>

#include <optional>

// The factor a recipe tab shows its recipe for: ½, 1, 1½, 2, 3, 4 to choose, or any factor typed in.
// For a recipe with a servings line it offers numbers of servings too ("6 Personen"), after the
// factors, starts at the recipe's own number, and works the factor out from them.
class ScaleBox : public QComboBox {
    Q_OBJECT
public:
    ScaleBox(QWidget *parent, const char *name);

    double factor() const { return m_factor; }
    void reset();                        // back to 1, quietly
    void setLanguage(Language language); // of its tool tip, servings and the decimal mark it writes
    // The recipe on show serves this many; nothing: it has no servings line.
    void setServings(std::optional<double> servings);

Q_SIGNALS:
    void factorChosen(double factor); // the user chose or typed a new factor

private:
    void take(const QString &text);
    void offerServings();
    void showFactorOne();
    QString servingsLabel(double servings) const;                    // "4 Personen" in the box's language
    std::optional<double> servingsFactor(const QString &text) const; // "6 Personen" for 4: 1.5

    double m_factor = 1;
    std::optional<double> m_servings;
    Language m_language = Language::English;
};

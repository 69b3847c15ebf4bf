/*
 * A combo box for a recipe's scale factor, where the user can pick a listed factor or type one.
 * Both ways go through take, which parses the text and puts the factor in force back in the box
 * when parsing fails. It emits factorChosen only when the factor changes. reset goes back to 1
 * without any signal.
 */
#include "browse/ScaleBox.h"

#include "kitchen/KitchenWords.h"
#include "kitchen/Scaling.h"

#include <QLineEdit>

namespace {

const QStringList kFactors = {QStringLiteral("½"), QStringLiteral("1"), QStringLiteral("1½"),
                              QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
constexpr int kOnePosition = 1;

} // namespace

ScaleBox::ScaleBox(QWidget *parent, const char *name) : QComboBox(parent)
{
    setObjectName(QLatin1String(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(kFactors);
    setCurrentIndex(kOnePosition);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(4);
    setLanguage(m_language);
    // activated carries the chosen row, whose text is then parsed the same way as typed text.
    connect(this, &QComboBox::activated, this, [this](int position) { take(itemText(position)); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { take(currentText()); });
}

void ScaleBox::reset()
{
    m_factor = 1;
    // Blocking keeps the index and text changes below from reaching any listener.
    const QSignalBlocker quiet(this);
    setCurrentIndex(kOnePosition);
    setEditText(kFactors[kOnePosition]);
}

void ScaleBox::setLanguage(Language language)
{
    m_language = language;
    setToolTip(kitchenWords(language).scaleHint);
}

void ScaleBox::take(const QString &text)
{
    const std::optional<double> factor = parseFactor(text);
    if (!factor) {
        // Not a factor: the box shows the one in force again.
        const QSignalBlocker quiet(this);
        setEditText(formatFactor(m_factor, m_language));
        return;
    }
    // Choosing the factor already in force emits nothing; the doubles are compared exactly.
    if (*factor == m_factor)
        return;
    m_factor = *factor;
    Q_EMIT factorChosen(m_factor);
}

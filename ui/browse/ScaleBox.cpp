/*
 * Provides an editable combo box of scale factors: six fixed entries followed by servings entries
 * based on the recipe's own servings. A pick from the list or typed text goes through take. take
 * reads it as a plain factor, or as a servings count divided by the recipe's, and emits
 * factorChosen only when the factor changes. reset, setServings and setLanguage rearrange the box
 * under a signal blocker, so they emit no choice from the box.
 */
#include "ui/browse/ScaleBox.h"

#include "core/common/InterfaceLanguage.h"
#include "core/kitchen/Scaling.h"

#include <QLineEdit>

namespace {

const QStringList kFactors = {QStringLiteral("½"), QStringLiteral("1"), QStringLiteral("1½"),
                              QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
// The index of "1" in kFactors.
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
    // Picks from the list arrive through activated and typed text through editingFinished; both go
    // through take.
    connect(this, &QComboBox::activated, this, [this](int position) { take(itemText(position)); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { take(currentText()); });
}

void ScaleBox::reset()
{
    m_factor = 1;
    const QSignalBlocker quiet(this);
    showFactorOne();
}

// A recipe with servings starts at its own number of servings ("4 Personen"), any other at "1".
void ScaleBox::showFactorOne()
{
    // own is -1 when the recipe has no servings or no entry carries its label, and the box then
    // falls back to "1".
    const int own = m_servings ? findText(servingsLabel(*m_servings)) : -1;
    setCurrentIndex(own >= 0 ? own : kOnePosition);
    setEditText(itemText(currentIndex()));
}

QString ScaleBox::servingsLabel(double servings) const
{
    const MessagesIn messages(m_language);
    return servings == 1
               ? messages.translate("ScaleBox", "1 serving")
               : messages.translate("ScaleBox", "%1 servings").arg(formatFactor(servings, m_language));
}

void ScaleBox::setLanguage(Language language)
{
    m_language = language;
    setToolTip(MessagesIn(language).translate("ScaleBox", "Scale the recipe"));
    offerServings();
}

void ScaleBox::setServings(std::optional<double> servings)
{
    if (servings == m_servings)
        return;
    m_servings = servings;
    offerServings();
}

void ScaleBox::offerServings()
{
    const QSignalBlocker quiet(this);
    const QString shown = currentText();
    // Only the servings entries after the six fixed ones are removed, then added again for the
    // current servings and language.
    while (count() > kFactors.size())
        removeItem(count() - 1);
    if (m_servings)
        for (double servings : offeredServings(*m_servings))
            addItem(servingsLabel(servings));
    // At factor 1 the box moves to the recipe's own servings; at any other factor the text shown
    // before stays.
    if (m_factor == 1)
        showFactorOne();
    else
        setEditText(shown);
}

std::optional<double> ScaleBox::servingsFactor(const QString &text) const
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (!m_servings || space < 0)
        return std::nullopt;
    const std::optional<double> servings = parseFactor(QStringView(trimmed).left(space));
    // For a recipe of 4 servings, "6 servings" parses "6" and gives 1.5, and "4 servings" gives 1.
    return servings ? std::optional<double>(*servings / *m_servings) : std::nullopt;
}

void ScaleBox::take(const QString &text)
{
    // A plain factor such as "2" or "1½" is tried first; only text that is not one is read as
    // servings.
    std::optional<double> factor = parseFactor(text);
    if (!factor)
        factor = servingsFactor(text);
    if (!factor) {
        // Not a factor: the box shows the one in force again.
        const QSignalBlocker quiet(this);
        setEditText(formatFactor(m_factor, m_language));
        return;
    }
    // Choosing the factor already in force emits nothing, so the page is not shown again.
    if (*factor == m_factor)
        return;
    m_factor = *factor;
    Q_EMIT factorChosen(m_factor);
}

/*
 * Keeps each entry's text as the language file name and translates it only for display. The
 * delegate maps the entries of the open list, and initStyleOption maps the closed box's current
 * text, both through shownName. Until setWords is called, shownName returns the file name itself.
 */
#include "ui/about/LanguageBox.h"

#include "ui/about/AboutWords.h"

#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

// Shows the entries of the open list by their shown names.
class ShownNameDelegate : public QStyledItemDelegate {
public:
    explicit ShownNameDelegate(LanguageBox &box) : QStyledItemDelegate(&box), m_box(box) {}
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return m_box.shownName(value.toString());
    }

private:
    const LanguageBox &m_box;
};

} // namespace

LanguageBox::LanguageBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new ShownNameDelegate(*this));
}

void LanguageBox::setWords(const AboutWords &words)
{
    m_words = &words;
    // update repaints the closed box so it shows the new names.
    update();
}

QString LanguageBox::shownName(const QString &fileName) const
{
    return m_words ? m_words->languageName(fileName) : fileName;
}

void LanguageBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (currentIndex() >= 0)
        option->currentText = shownName(currentText());
}

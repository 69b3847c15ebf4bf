#include "ui/common/LanguageBox.h"

#include "core/common/InterfaceLanguage.h"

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

void LanguageBox::setLanguage(Language language)
{
    m_language = language;
    update();
}

QString LanguageBox::shownName(const QString &fileName) const
{
    // The shipped language files as each language names them; any other file shows its own name.
    if (!m_language || (fileName != QLatin1String("English") && fileName != QLatin1String("German")))
        return fileName;
    const MessagesIn messages(*m_language);
    return fileName == QLatin1String("English") ? messages.translate("LanguageBox", "English")
                                                : messages.translate("LanguageBox", "German");
}

void LanguageBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (currentIndex() >= 0)
        option->currentText = shownName(currentText());
}

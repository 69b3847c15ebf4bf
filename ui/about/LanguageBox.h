#pragma once

#include <QComboBox>

struct AboutWords;

// The language box: its entries are the language files' names, which the settings store and compare,
// but it shows each as the interface language names it.
class LanguageBox : public QComboBox {
public:
    explicit LanguageBox(QWidget *parent = nullptr);

    void setWords(const AboutWords &words); // the names shown; the entries keep their texts
    QString shownName(const QString &fileName) const;

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;

private:
    const AboutWords *m_words = nullptr;
};

#pragma once

#include "core/common/Language.h"

#include <QComboBox>

#include <optional>

// The language box: its entries are the language files' names, which the settings store and compare,
// but it shows each as the interface language names it.
class LanguageBox : public QComboBox {
public:
    explicit LanguageBox(QWidget *parent = nullptr);

    void setLanguage(Language language); // of the names shown; the entries keep their texts
    QString shownName(const QString &fileName) const;

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;

private:
    std::optional<Language> m_language; // none: the entries' own texts
};

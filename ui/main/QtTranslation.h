#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

// The locale of an interface language: German names for "German"; any other language has none,
// and Qt's own texts and the calendars then follow the system.
std::optional<QLocale> interfaceLocale(const QString &languageName);

// Qt's own texts (the file dialog, standard buttons) in the interface language, from Qt's
// translations installed on the system; replaced at every change of language.
class QtTranslation {
public:
    QtTranslation() = default;
    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;
    ~QtTranslation();

    void use(const std::optional<QLocale> &locale);

private:
    void remove();

    std::unique_ptr<QTranslator> m_translator;
    QLocale m_locale; // of the translator installed
};

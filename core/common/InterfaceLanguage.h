#pragma once

#include "core/common/Language.h"

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

// Two sources of texts exist side by side. The language files ("Languages/*.txt") are the users' own,
// editable format: they define the captions of the controls they have lines for, in any language a
// user writes. Every other message (import, export, backup, transfers, the command line, errors,
// tool tips) is written in English in the code and translated by Qt's translation system from
// translations/saffin_de.ts, which the build compiles into the program.

// The locale of an interface language: German names for "German"; any other language has none,
// and Qt's own texts and the calendars then follow the system.
std::optional<QLocale> interfaceLocale(const QString &languageName);

// The program's messages and Qt's own texts (the file dialog, standard buttons) in the interface
// language, installed into the application; replaced at every change of language, removed at the end.
class InterfaceLanguage {
public:
    InterfaceLanguage() = default;
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;
    ~InterfaceLanguage();

    // The program's messages follow language; Qt's own texts follow locale, from Qt's translations
    // installed on the system.
    void use(Language language, const std::optional<QLocale> &locale);
    // The same from a language's name ("German", "English", ...), as "Lang.ini" names it.
    void use(const QString &languageName);

private:
    void removeQtTexts();

    std::unique_ptr<QTranslator> m_messages; // the program's messages, while German
    std::unique_ptr<QTranslator> m_qtTexts;  // Qt's own texts
    QLocale m_locale;                        // of m_qtTexts
};

// The program's messages in one language, whatever language the program shows: for texts made for
// a reader or a file of that language (the household pages, the merged shopping list, a cookbook).
class MessagesIn {
public:
    explicit MessagesIn(Language language) : m_language(language) {}

    // Named and shaped like QCoreApplication::translate so that lupdate collects the messages.
    QString translate(const char *context, const char *source) const;

private:
    Language m_language;
};

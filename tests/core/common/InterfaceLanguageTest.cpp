/*
 * Tests InterfaceLanguage, which installs the program's translations and Qt's own for the chosen
 * language. It can switch them, applies a repeated choice only once, and removes them when
 * destroyed. MessagesIn translates into a fixed language, whatever language the program has
 * installed.
 */
#include "core/common/InterfaceLanguage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString importMessage()
{
    // A program message, looked up in the "ImportSource" context of the installed translators.
    return QCoreApplication::translate("ImportSource", "No recipe was found at %1.");
}

TEST(InterfaceLanguage, GermanTranslatesTheProgramsMessagesUntilReplacedOrGone)
{
    {
        InterfaceLanguage language;
        language.use(QStringLiteral("German"));
        EXPECT_EQ(importMessage(), QString::fromUtf8("Unter %1 wurde kein Rezept gefunden."));
        // Qt's own dialog texts are translated as well, not just the program's.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
        language.use(QStringLiteral("English"));
        EXPECT_EQ(importMessage(), QStringLiteral("No recipe was found at %1."));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
        language.use(QStringLiteral("German"));
        // If the German translators were installed twice, one could outlive the destructor and
        // break the check below.
        language.use(QStringLiteral("German")); // applied again, installed once
    }
    // The language object's destructor removed its translators, so the source text comes back.
    EXPECT_EQ(importMessage(), QStringLiteral("No recipe was found at %1.")) << "it ends with its owner";
}

TEST(MessagesIn, AnswersInItsOwnLanguageWhateverTheProgramShows)
{
    InterfaceLanguage program;
    program.use(QStringLiteral("English"));
    // MessagesIn gives German although the program shows English.
    EXPECT_EQ(MessagesIn(Language::German).translate("HouseholdPages", "Ingredients"),
              QStringLiteral("Zutaten"));
    EXPECT_EQ(MessagesIn(Language::English).translate("HouseholdPages", "Ingredients"),
              QStringLiteral("Ingredients"));
    EXPECT_EQ(MessagesIn(Language::German).translate("HouseholdPages", "Not a message of the program"),
              QStringLiteral("Not a message of the program"))
        << "a text without a translation stays as written";

    program.use(QStringLiteral("German"));
    // MessagesIn gives English after the program has switched to German.
    EXPECT_EQ(MessagesIn(Language::English).translate("HouseholdPages", "Ingredients"),
              QStringLiteral("Ingredients"));
}

} // namespace

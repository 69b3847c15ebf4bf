#include "core/common/LanguageSettingsFile.h"
#include "core/common/Error.h"
#include "tests/support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(LanguageSettingsFile, ReadsAndWritesWindowsLines)
{
    TempDataDir dir(false);
    // Windows-1252: "Français" and a font with an umlaut; LF and CR LF mixed as an editor may leave it.
    const QByteArray written = "Fran\xE7"
                               "ais\r\nM\xFC"
                               "nchen Sans\r\n600\n800\r\n3\r\n185\r\n161\r\n";
    dir.write("Lang.ini", written);
    LanguageSettingsFile file(dir.path());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(*file.text(LanguageSetting::Language), QStringLiteral("Français"));
    EXPECT_EQ(*file.text(LanguageSetting::FontName), QStringLiteral("München Sans"));
    EXPECT_EQ(file.number(LanguageSetting::Height), 600);
    EXPECT_EQ(file.number(LanguageSetting::TreeWidth), 161);

    LanguageSettings settings{
        std::nullopt, QStringLiteral("München Sans"), 600, 800, QStringLiteral("3"), 185, 161};
    file.save(settings); // no language chosen: the line as read stays, byte for byte
    EXPECT_EQ(dir.read("Lang.ini"), QByteArray(written).replace("600\n", "600\r\n"));

    settings.language = QStringLiteral("Deutsch");
    file.save(settings);
    EXPECT_TRUE(dir.read("Lang.ini")
                    .startsWith("Deutsch\r\nM\xFC"
                                "nchen Sans\r\n"));
}

TEST(LanguageSettingsFile, ShortOrDamagedLinesAreMissingOrNoNumbers)
{
    TempDataDir dir(false);
    LanguageSettingsFile file(dir.path());
    EXPECT_FALSE(file.load());
    EXPECT_FALSE(file.line(LanguageSetting::Language));

    dir.write("Lang.ini", "German\r\nArial\r\n 600\r\nwide\r\n");
    ASSERT_TRUE(file.load());
    EXPECT_EQ(*file.line(LanguageSetting::Language), "German");
    EXPECT_FALSE(file.number(LanguageSetting::Height)); // a space is no part of a number
    EXPECT_FALSE(file.number(LanguageSetting::Width));
    EXPECT_FALSE(file.line(LanguageSetting::FontSize)); // past the last line
    EXPECT_FALSE(file.number(LanguageSetting::PanelWidth));
}

TEST(LanguageSettingsFile, AnUnreadableFileIsNeverWritten)
{
    TempDataDir dir(false);
    QDir(dir.path()).mkdir(QStringLiteral("Lang.ini")); // a folder of that name cannot be read
    LanguageSettingsFile file(dir.path());
    EXPECT_THROW(file.load(), Error);
    EXPECT_THROW(file.save({}), Error);
}

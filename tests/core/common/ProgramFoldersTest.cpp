/*
 * Tests ProgramFolders::forExecutable. The data folder is the executable's own folder when a
 * marker or any program data file lies there. Otherwise it is Saffin under XDG_DATA_HOME, or under
 * ~/.local/share when that variable is unset, empty or relative. The data folder is created for
 * the owner only, and a failure is reported with its folder and reason. Each case builds a fake
 * machine in a temporary folder and sets HOME and XDG_DATA_HOME with EnvironmentValue.
 */
#include "core/common/ProgramFolders.h"
#include "core/common/DataFolderFiles.h"
#include "core/common/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets or clears one environment variable for the length of a test, and puts it back after.
class EnvironmentValue {
public:
    // The old value is kept as nullopt when the variable is unset, so an empty value and an unset
    // one are restored differently.
    EnvironmentValue(const char *name, std::optional<QByteArray> value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentValue() { set(m_old); }

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    std::optional<QByteArray> m_old;
};

// An executable's folder, a home and a data home, all inside one temporary folder.
struct Machine {
    QTemporaryDir root;
    QString path(const QString &relative) const { return root.path() + QLatin1Char('/') + relative; }
    // Creates the parent folders and then an empty file; opening with WriteOnly creates it.
    void touch(const QString &relative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder the program would live in is prefix/bin, which the tests fill or leave empty.
    QString executable() const { return path(QStringLiteral("prefix/bin/saffin")); }
};

enum class Expect { BesideProgram, DataHome, HomeDefault };

struct FolderCase {
    const char *what;
    const char *fileBesideProgram;           // nullptr: the executable's folder is empty
    std::optional<const char *> xdgDataHome; // unset when nullopt; $ROOT is the machine's folder
    Expect expect;
};

class DataFolderChoice : public ::testing::TestWithParam<FolderCase> {};

} // namespace

TEST_P(DataFolderChoice, FollowsTheFilesBesideTheProgramAndTheDataHome)
{
    const FolderCase &c = GetParam();
    Machine m;
    QDir().mkpath(m.path(QStringLiteral("prefix/bin")));
    if (c.fileBesideProgram)
        m.touch(QStringLiteral("prefix/bin/") + QLatin1String(c.fileBesideProgram));
    // HOME points inside the machine so the ~/.local/share default can be checked without touching
    // the real home.
    const EnvironmentValue home("HOME", m.path(QStringLiteral("home")).toUtf8());
    std::optional<QByteArray> xdg;
    if (c.xdgDataHome)
        xdg = QByteArray(*c.xdgDataHome).replace("$ROOT", m.root.path().toUtf8());
    const EnvironmentValue dataHome("XDG_DATA_HOME", xdg);

    const ProgramFolders folders = ProgramFolders::forExecutable(m.executable());
    // Every expected path ends in a slash, as forExecutable is expected to return.
    const QString expected = c.expect == Expect::BesideProgram ? m.path(QStringLiteral("prefix/bin/"))
                             : c.expect == Expect::DataHome
                                 ? m.path(QStringLiteral("xdg/Saffin/"))
                                 : m.path(QStringLiteral("home/.local/share/Saffin/"));
    EXPECT_EQ(folders.data, expected) << c.what;
    // The chosen data folder must exist afterwards.
    EXPECT_TRUE(QFileInfo(folders.data).isDir()) << c.what;
    if (c.expect != Expect::BesideProgram) {
        // When the data goes elsewhere, nothing may be written beside the program.
        EXPECT_FALSE(QFileInfo::exists(m.path(QStringLiteral("prefix/bin/RezList.dat")))) << c.what;
    }
}

// "saffin-exchange" is not a data file, so it does not keep the data beside the program. A
// trailing slash on the data home must give the same xdg/Saffin/ path.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    ::testing::Values(
        FolderCase{"a portable file keeps the data beside the program", "portable", "$ROOT/xdg",
                   Expect::BesideProgram},
        FolderCase{"an index copied from another machine", "RezList.dat", "$ROOT/xdg", Expect::BesideProgram},
        FolderCase{"only the language choice", "Lang.ini", "$ROOT/xdg", Expect::BesideProgram},
        FolderCase{"only the recycle bin", "RezList.bin", "$ROOT/xdg", Expect::BesideProgram},
        FolderCase{"only the shopping list", "EList.dat", std::nullopt, Expect::BesideProgram},
        FolderCase{"an empty program folder uses the data home", nullptr, "$ROOT/xdg", Expect::DataHome},
        FolderCase{"other files do not count", "saffin-exchange", "$ROOT/xdg", Expect::DataHome},
        FolderCase{"no data home set: ~/.local/share", nullptr, std::nullopt, Expect::HomeDefault},
        FolderCase{"an empty data home counts as unset", nullptr, "", Expect::HomeDefault},
        FolderCase{"a relative data home is ignored", nullptr, "xdg", Expect::HomeDefault},
        FolderCase{"a data home given with a trailing slash", nullptr, "$ROOT/xdg/", Expect::DataHome}));

TEST(DataFolderChoice, EveryDataFileOfTheProgramKeepsTheDataBesideIt)
{
    // Each name gets a fresh machine, so one file is checked at a time.
    for (const QString &name : dataFolderFiles()) {
        Machine m;
        m.touch(QStringLiteral("prefix/bin/") + name);
        const EnvironmentValue dataHome("XDG_DATA_HOME", m.path(QStringLiteral("xdg")).toUtf8());
        EXPECT_EQ(ProgramFolders::forExecutable(m.executable()).data, m.path(QStringLiteral("prefix/bin/")))
            << name.toStdString();
        // The data home's Saffin folder must not even be created.
        EXPECT_FALSE(QFileInfo::exists(m.path(QStringLiteral("xdg/Saffin")))) << name.toStdString();
    }
}

TEST(DataFolderChoice, AFolderMadeForTheDataIsTheUsersAlone)
{
    Machine m;
    const EnvironmentValue dataHome("XDG_DATA_HOME", m.path(QStringLiteral("xdg")).toUtf8());
    const QString made = ProgramFolders::forExecutable(m.executable()).data;
    const QFile::Permissions mode = QFile::permissions(made);
    EXPECT_TRUE(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // None of the group or other bits may be set.
    EXPECT_FALSE(mode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                         QFile::WriteOther | QFile::ExeOther));
}

TEST(DataFolderChoice, AnExistingDataFolderIsKept)
{
    Machine m;
    m.touch(QStringLiteral("xdg/Saffin/RezList.dat"));
    const EnvironmentValue dataHome("XDG_DATA_HOME", m.path(QStringLiteral("xdg")).toUtf8());
    // An existing folder under the data home is used and its files are left in place.
    EXPECT_EQ(ProgramFolders::forExecutable(m.executable()).data, m.path(QStringLiteral("xdg/Saffin/")));
    EXPECT_TRUE(QFileInfo::exists(m.path(QStringLiteral("xdg/Saffin/RezList.dat"))));
}

TEST(DataFolderChoice, AFolderThatCannotBeMadeIsToldWithItsNameAndWhy)
{
    Machine m;
    // A file in place of the data home makes creating blocked/Saffin fail.
    m.touch(QStringLiteral("blocked")); // a file where the data home's folder would go
    const EnvironmentValue dataHome("XDG_DATA_HOME", m.path(QStringLiteral("blocked")).toUtf8());
    try {
        ProgramFolders::forExecutable(m.executable());
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        const std::string text = error.text().toStdString();
        EXPECT_TRUE(error.text().contains(m.path(QStringLiteral("blocked/Saffin")))) << text;
        // The system's reason for the failure is expected in the text, along with the folder and
        // the variable that chose it.
        EXPECT_TRUE(error.text().contains(QLatin1String("Not a directory"))) << text;
        EXPECT_TRUE(error.text().contains(QLatin1String("XDG_DATA_HOME"))) << text;
    }
}

TEST(LanguageFolderChoice, BesideTheProgramElseTheInstalledShareFolder)
{
    Machine m;
    const EnvironmentValue dataHome("XDG_DATA_HOME", m.path(QStringLiteral("xdg")).toUtf8());
    // Installed: only the share folder has the language files.
    QDir().mkpath(m.path(QStringLiteral("prefix/share/saffin/Languages")));
    QDir().mkpath(m.path(QStringLiteral("prefix/bin")));
    EXPECT_EQ(ProgramFolders::forExecutable(m.executable()).languages,
              m.path(QStringLiteral("prefix/share/saffin/Languages/")));
    // Built or portable: the program's own folder wins.
    QDir().mkpath(m.path(QStringLiteral("prefix/bin/Languages")));
    // Once prefix/bin/Languages exists it is preferred over the share folder.
    EXPECT_EQ(ProgramFolders::forExecutable(m.executable()).languages,
              m.path(QStringLiteral("prefix/bin/Languages/")));
}

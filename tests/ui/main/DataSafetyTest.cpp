// What a full disk and unreadable data files do to the program: nothing on disk is lost, the user is told.
#include "tests/support/BrowseFixture.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The files snapshot() compares. Each change must leave every one of them byte for byte as it was.
const char *const kDataFiles[] = {"RezList.dat", "Rezepte.dat", "DelRez.dat",     "Mlist.dat",
                                  "Cal.dat",     "EList.dat",   "Folderlist.dat", "Lang.ini"};

// Every data file of a folder that holds some of each.
void writeCollection(const QString &dataDir)
{
    // Two own recipes, plus a line in each other file, give every change below something to write.
    // EList.dat holds "Milch" in two-byte characters, which the unreadable-file test expects to
    // see in TntMemo3.
    writeStore(dataDir, {{.name = "Apfelkuchen", .own = true, .ingredients = "3 \xC3\x84pfel"},
                         {.name = "Zwiebelsuppe", .own = true}});
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dataDir + QLatin1String(name));
        // A failing ASSERT here only returns from the lambda, so the remaining files are still
        // written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("DelRez.dat", "Alt\r\n");
    write("Mlist.dat", "Zwiebelsuppe\r\n");
    write("Cal.dat", "45350\r\nApfelkuchen\r\n\r\n");
    write("EList.dat", QByteArray("\xFF\xFE", 2) + QByteArray("M\0i\0l\0c\0h\0\r\0\n\0", 14));
    write("Folderlist.dat", "Kuchen\\Apfelkuchen\r\n");
    write("Lang.ini", "English\r\nMS Sans Serif\r\n497\r\n700\r\n2\r\n185\r\n161\r\n");
}

std::map<QString, QByteArray> snapshot(const QString &dataDir)
{
    std::map<QString, QByteArray> files;
    for (const char *name : kDataFiles) {
        QFile file(dataDir + QLatin1String(name));
        files[QLatin1String(name)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    return files;
}

TestProgram::DialogHandler chooseDay(QDate day)
{
    // Picks the day in the planning dialog's calendar and accepts. The handler must be queued
    // before the button that opens the dialog.
    return [day](QDialog &dialog) {
        dialog.findChild<QCalendarWidget *>(QStringLiteral("TntMonthCalendar1"))->setSelectedDate(day);
        return int(QDialog::Accepted);
    };
}

void selectFirstRecipe(TestProgram &t)
{
    showPage(t, 0);
    clickEntry(t, "TntListBox1", 0);
}

// A text longer than any page a file system block leaves free.
QString longText()
{
    // 13 characters times 1000 lines gives 13,000 characters of text.
    return QString(QStringLiteral("1 Prise Salz\n")).repeated(1000);
}

// A change made through the window. The what text also becomes the parameterised test's name
// suffix.
struct Change {
    const char *what;
    std::function<void(TestProgram &)> make;
};

// Order matters: kUnreadable below picks its changes from here by index.
const Change kChanges[] = {
    {"saving a recipe again",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         t.find<QAction>(QStringLiteral("InEditorladen1"))->trigger();
         t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->setPlainText(longText());
         t.find<QPushButton>(QStringLiteral("TntBitBtn1"))->click();
     }},
    {"writing a new recipe",
     [](TestProgram &t) {
         t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("Neu"));
         t.find<QPlainTextEdit>(QStringLiteral("TntMemo2"))->setPlainText(longText());
         t.find<QPushButton>(QStringLiteral("TntBitBtn1"))->click();
     }},
    {"deleting a recipe",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         clickButton(t, "TntToolButton45");
     }},
    {"adding a favourite",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         clickButton(t, "ML2");
     }},
    {"planning a dish",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         t.onNextDialog(chooseDay(QDate(2024, 3, 7)));
         clickButton(t, "TntButton70");
     }},
    {"appending to the shopping list",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         clickButton(t, "TntToolButton3");
     }},
    {"typing into the shopping list",
     [](TestProgram &t) {
         t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"))->insertPlainText(QStringLiteral("Brot"));
     }},
    {"adding a folder",
     [](TestProgram &t) {
         auto *tree = t.find<QTreeWidget>(QStringLiteral("TntTreeView1"));
         tree->setCurrentItem(tree->topLevelItem(0));
         tree->topLevelItem(0)->setSelected(true);
         t.onNextDialog([](QDialog &dialog) {
             dialog.findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(QStringLiteral("Suppen"));
             return int(QDialog::Accepted);
         });
         t.find<QAction>(QStringLiteral("Ordnerhinzufgen1"))->trigger();
     }},
    {"changing a setting", [](TestProgram &t) { choose(t.find<QComboBox>(QStringLiteral("ComboBox2")), 4); }},
    {"closing the window", [](TestProgram &t) { t.program().close(); }},
    // The texts fit into the room the data file's last block has left, the deleted names do not.
    {"saving a recipe again with a short change",
     [](TestProgram &t) {
         selectFirstRecipe(t);
         t.find<QAction>(QStringLiteral("InEditorladen1"))->trigger();
         t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->setPlainText(QStringLiteral("4 \u00c4pfel"));
         t.find<QPushButton>(QStringLiteral("TntBitBtn1"))->click();
     }},
};

class FullDisk : public ::testing::TestWithParam<Change> {};

TEST_P(FullDisk, LeavesEveryFileAsItWasAndTellsTheUser)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    writeCollection(disk.path());
    auto t = std::make_unique<TestProgram>(disk.path());
    // Start-up itself must raise no message, and the snapshot is taken before the disk is filled.
    ASSERT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
    const auto before = snapshot(disk.path());

    disk.fill();
    GetParam().make(*t);
    EXPECT_FALSE(t->messages.isEmpty()) << "nothing told the user of " << GetParam().what;
    // Every file in kDataFiles must hold the same bytes as before the change, or still be missing
    // if it was missing.
    EXPECT_TRUE(snapshot(disk.path()) == before) << "a file changed on " << GetParam().what;

    // Nothing was lost: a new start on the freed disk finds the collection whole.
    disk.release();
    // release() comes before t.reset(), so the old program is torn down only after the disk is
    // freed. A fresh program must then list both recipes.
    t.reset();
    TestProgram again(disk.path());
    EXPECT_EQ(listed(again, "TntListBox1"),
              QStringList({QStringLiteral("Apfelkuchen"), QStringLiteral("Zwiebelsuppe")}));
}

INSTANTIATE_TEST_SUITE_P(Changes, FullDisk, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change> &info) {
                             // The description with spaces removed, for example "adding a folder"
                             // becomes "addingafolder", since gtest names must not contain spaces.
                             QString name = QString::fromLatin1(info.param.what);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

// A file replaced by a folder cannot be read: it is named once at start-up, the other files load,
// and the change that would write it is refused, so the folder and what it holds stay.
struct Unreadable {
    const char *file;
    std::function<void(TestProgram &)> change; // one that writes that file
};

// Pairs each file with a change by index: [1] writing a new recipe for both recipe files, [2]
// deleting, [3] adding a favourite, [4] planning, [6] typing into the shopping list, [7] adding a
// folder and [9] closing the window for Lang.ini.
const Unreadable kUnreadable[] = {
    {"RezList.dat", kChanges[1].make},    {"Rezepte.dat", kChanges[1].make}, {"DelRez.dat", kChanges[2].make},
    {"Mlist.dat", kChanges[3].make},      {"Cal.dat", kChanges[4].make},     {"EList.dat", kChanges[6].make},
    {"Folderlist.dat", kChanges[7].make}, {"Lang.ini", kChanges[9].make},
};

class UnreadableFile : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFile, IsToldOnceAndNeverWritten)
{
    TempDataDir dir;
    writeCollection(dir.path());
    const QString name = QLatin1String(GetParam().file);
    // The file is replaced by a directory of the same name holding kept.txt, and nothing may
    // remove either.
    QFile::remove(dir.file(name));
    QDir().mkpath(dir.file(name));
    dir.write(name + QStringLiteral("/kept.txt"), "kept");

    TestProgram t(dir.path());
    // Start-up must survive the unreadable file and report it in exactly one message that names
    // it.
    ASSERT_TRUE(t.program().isRunning());
    ASSERT_EQ(t.messages.size(), 1) << t.messages.join('\n').toStdString();
    EXPECT_TRUE(t.messages[0].contains(name)) << t.messages[0].toStdString();
    // The files after it in the loading order still load.
    if (name != QLatin1String("EList.dat")) {
        EXPECT_EQ(t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"))->toPlainText(),
                  QStringLiteral("Milch\n"));
    }
    if (name != QLatin1String("RezList.dat")) {
        EXPECT_EQ(listed(t, "TntListBox1").size(), 2);
    }

    // Start-up messages are cleared, so the change's own refusal must name the file anew.
    t.messages.clear();
    GetParam().change(t);
    ASSERT_FALSE(t.messages.isEmpty());
    EXPECT_TRUE(t.messages.join('\n').contains(name)) << t.messages.join('\n').toStdString();
    // The directory and its content survive the refused write.
    EXPECT_TRUE(QFileInfo(dir.file(name)).isDir());
    EXPECT_EQ(dir.read(name + QStringLiteral("/kept.txt")), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile, ::testing::ValuesIn(kUnreadable),
    [](const ::testing::TestParamInfo<Unreadable> &info) {
        // Dots are removed, so "RezList.dat" becomes "RezListdat".
        return QString::fromLatin1(info.param.file).remove(QLatin1Char('.')).toStdString();
    });

} // namespace

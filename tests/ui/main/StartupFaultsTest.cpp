// Start-up and shutdown with settings and data that would hurt: sizes, language names, damaged recipes.
#include "core/store/Categories.h"
#include "tests/support/BrowseFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/about/AboutTab.h"
#include "ui/about/DonationWindow.h"
#include "ui/about/InfoWindow.h"
#include "ui/browse/SearchWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/print/PrintWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray langIni(const QByteArray &language, const QByteArray &height = "497",
                   const QByteArray &width = "891")
{
    return language + "\r\nMS Sans Serif\r\n" + height + "\r\n" + width + "\r\n2\r\n185\r\n161\r\n";
}

TEST(StartupFaults, WindowSizesFromLangIniStayWithinTheScreen)
{
    TempDataDir dir;
    dir.write("Lang.ini", langIni("English", "16777215", "16777215"));
    TestProgram t(dir.path());
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(t.main().width(), screen.width());
    EXPECT_LE(t.main().height(), screen.height());
    t.program().close();
    const QList<QByteArray> lines = dir.read("Lang.ini").split('\n');
    EXPECT_LE(lines[2].trimmed().toInt(), screen.height());
    EXPECT_LE(lines[3].trimmed().toInt(), screen.width());
}

// A window that was maximised comes back as large as the screen: wholly on it, at the size the file
// names, and the file keeps its bytes. So does the window the design size would centre partly off.
TEST(StartupFaults, ARestoredWindowLiesWhollyWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QMargins frame;
    {
        TempDataDir dir;
        TestProgram t(dir.path());
        const QRect outer = t.main().frameGeometry(), inner = t.main().geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QSize fitting = area.size().shrunkBy(frame);
    const QSize sizes[] = {fitting, fitting - QSize(0, 19), fitting - QSize(1, 1),
                           QSize(600, fitting.height()), QSize(fitting.width(), 400)};
    for (const QSize size : sizes) {
        TempDataDir dir;
        const QByteArray ini =
            langIni("English", QByteArray::number(size.height()), QByteArray::number(size.width()));
        dir.write("Lang.ini", ini);
        TestProgram t(dir.path());
        const std::string shown =
            QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
        EXPECT_EQ(t.main().size(), size) << shown;
        EXPECT_TRUE(area.contains(t.main().frameGeometry()))
            << shown << " at " << t.main().frameGeometry().x() << ", " << t.main().frameGeometry().y();
        t.program().close();
        EXPECT_EQ(dir.read("Lang.ini"), ini) << shown;
    }
}

// A language that cannot be shown: the built-in English texts, no language chosen, and a close
// that keeps the language the file named.
TEST(StartupFaults, ALanguageOutsideTheLanguagesFolderOrMissingIsNotTaken)
{
    for (const QByteArray &language :
         {QByteArray("../outside"), QByteArray("../Languages/../Lang"), QByteArray("Klingon")}) {
        TempDataDir dir;
        // Files that the escaping names would reach, with texts that must never show.
        QByteArray foreign;
        for (int i = 0; i < 129; ++i)
            foreign += "FOREIGN\r\n";
        dir.write("outside.txt", foreign);
        dir.write("Lang.txt", foreign);
        const QByteArray ini = langIni(language, "400", "700");
        dir.write("Lang.ini", ini);
        TestProgram t(dir.path());
        for (const char *name : {"TntComboBox7", "TntComboBox6", "TntComboBox3"})
            EXPECT_EQ(t.find<QComboBox>(QLatin1String(name))->currentIndex(), -1)
                << name << " " << language.data();
        EXPECT_EQ(t.main().pageControl()->tabText(0), QStringLiteral("Recipes")) << language.data();
        t.program().close();
        EXPECT_TRUE(dir.read("Lang.ini").startsWith(language + "\r\n")) << dir.read("Lang.ini").data();
    }
}

// A FIFO in the place of "Lang.ini" or "Saffin.ini" would never end a read: the window starts without
// waiting for it (telling, for "Lang.ini", that it could not be read) and never writes over it.
TEST(StartupFaults, ASettingsFileThatIsAFifoDoesNotHoldTheStart)
{
    for (const char *name : {"Lang.ini", "Saffin.ini"}) {
        TempDataDir dir;
        const QString path = dir.file(QLatin1String(name));
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
        TestProgram t(dir.path());
        ASSERT_TRUE(t.program().isRunning()) << name;
        if (QLatin1String(name) == QLatin1String("Lang.ini")) {
            EXPECT_TRUE(t.messages.join(QLatin1Char('\n')).contains(QLatin1String(name)))
                << t.messages.join(QLatin1Char('\n')).toStdString();
        }
        t.program().close();
        EXPECT_FALSE(QFileInfo(path).isFile()) << name;
    }
}

// Runs the event loop as the program does until it ends or the time is up; true when it ended.
bool loopEndsWithin(int ms, const std::function<void()> &whileRunning)
{
    bool timedOut = false;
    QTimer::singleShot(0, whileRunning);
    QTimer::singleShot(ms, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QApplication::exec();
    return !timedOut;
}

TEST(StartupFaults, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    Program &program = t.program();
    const bool ended = loopEndsWithin(5000, [&] {
        program.infoWindow().show();
        program.donationWindow().show();
        program.printWindow().show();
        program.searchDialog().show();
        t.main().close();
    });
    EXPECT_TRUE(ended);
    for (QWidget *window : std::initializer_list<QWidget *>{&program.infoWindow(), &program.donationWindow(),
                                                            &program.printWindow(), &program.searchDialog()})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

// The first listed recipe of both tabs points past the end of the data file.
TEST(StartupFaults, ADamagedFirstRecipeLeavesEveryControlLabelledAndFilled)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Aaa kaputt", .own = true}, {.name = "Zucchini", .own = true}});
    QByteArray index = dir.read("RezList.dat");
    index.replace("\r\n0\r\n8\r\n", "\r\n900000\r\n8\r\n"); // the first record's preparation offset
    dir.write("RezList.dat", index);
    dir.write("Lang.ini", langIni("German"));

    TestProgram t(dir.path());
    ASSERT_EQ(t.messages.size(), 1) << t.messages.join('\n').toStdString();
    EXPECT_TRUE(t.messages[0].contains(QStringLiteral("Aaa kaputt")));
    EXPECT_EQ(t.main().pageControl()->tabText(3), QStringLiteral("Neues Rezept"));
    EXPECT_EQ(listed(t, "TntListBox1").size(), 2);
    EXPECT_EQ(listed(t, "TntListBox2").size(), 2);
    EXPECT_EQ(t.view(QStringLiteral("EmbeddedWB1"))->navigations.last(), QStringLiteral("about:blank"));
    EXPECT_EQ(t.view(QStringLiteral("EmbeddedWB3"))->navigations.last(), QStringLiteral("about:blank"));
    auto *editorValues = t.find<QListWidget>(QStringLiteral("TntCheckListBox3"));
    EXPECT_EQ(editorValues->count(), CategoryValueCounts[3]);
    EXPECT_EQ(t.find<QListWidget>(QStringLiteral("TntCheckListBox5"))->count(), CategoryValueCounts[3]);
    EXPECT_GT(t.program().searchDialog().dimensionBox()->count(), 1);

    // A recipe saved now is filed under its dimension with its full bit string.
    t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("Neu"));
    editorValues->item(2)->setCheckState(Qt::Checked);
    t.find<QPushButton>(QStringLiteral("TntBitBtn1"))->click();
    const QList<QByteArray> lines = dir.read("RezList.dat").split('\n');
    const QByteArray expected = "001" + QByteArray(CategoryValueCounts[3] - 3, '0') + "\r";
    EXPECT_EQ(lines[lines.size() - 1 - 18 + 3], expected);
}

} // namespace

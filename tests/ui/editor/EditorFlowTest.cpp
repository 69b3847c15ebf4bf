// The editor as it is used with the keyboard: Tab through the fields in writing order, Save only for
// a name, and a loaded recipe put away again with Cancel or Esc.
#include "tests/support/BrowseFixture.h"
#include "ui/editor/EditorTab.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes one own recipe and the chosen language, starts the program with page 3 in front and waits
// for the active window, since the key presses below need focus.
struct EditorInFront {
    explicit EditorInFront(const QByteArray &language = "English")
    {
        writeStore(dir, {{.name = "Linsen", .dimension = "2", .own = true, .ingredients = "Linsen"}});
        dir.write("Lang.ini", language + "\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
        t = std::make_unique<TestProgram>(dir.path());
        showPage(*t, 3);
        t->main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&t->main()));
    }
    EditorTab &editor() { return *t->find<EditorTab>(QStringLiteral("TntTabSheet5")); }
    template <typename T> T &control(const char *name) { return *t->find<T>(QLatin1String(name)); }
    QString focused() const
    {
        // Gives an empty name when no widget has focus, so a lost focus shows up in the order
        // list.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // dir is declared before t, so t is destroyed first and the program ends before dir's
    // destructor runs.
    TempDataDir dir;
    std::unique_ptr<TestProgram> t;
};

} // namespace

TEST(EditorFlow, TabRunsThroughTheFieldsInWritingOrderThenThePictureToolsAndSave)
{
    EditorInFront e;
    // The name is set first so that Save is enabled; a disabled button takes no focus and would
    // drop out of the order.
    e.control<QLineEdit>("TntEdit1").setText(QStringLiteral("Suppe"));
    e.control<QLineEdit>("TntEdit1").setFocus(Qt::TabFocusReason);
    QStringList order{e.focused()};
    // Eleven Tab presses give twelve names, the starting field included.
    for (int step = 0; step < 11; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << e.focused();
    }
    EXPECT_EQ(order, (QStringList{"TntEdit1", "TntEdit2", "TntComboBox2", "TntCheckListBox3", "TntComboBox3",
                                  "TntMemo1", "TntMemo2", "TntToolButton23", "TntToolButton12",
                                  "ImportButton", "TntBitBtn1", "CancelRecipeButton"}));

    // A space typed after the ingredients goes into the preparation, never onto a button.
    e.control<QPlainTextEdit>("TntMemo1").setFocus(Qt::TabFocusReason);
    // One Tab from the ingredients moves to the preparation; the space below must land there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(e.control<QPlainTextEdit>("TntMemo2").toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(e.t->dialogsRun(), 0) << "no picture dialog";
}

TEST(EditorFlow, ThePreparationFieldHasALabelInTheInterfaceLanguage)
{
    for (const auto &[language, caption] : {std::pair{QByteArray("English"), QStringLiteral("Preparation:")},
                                            {QByteArray("German"), QStringLiteral("Zubereitung:")}}) {
        EditorInFront e(language);
        auto &label = e.control<QLabel>("PreparationLabel");
        EXPECT_EQ(label.text(), caption);
        // The label's buddy is the preparation field, so its shortcut leads there.
        EXPECT_EQ(label.buddy(), &e.control<QPlainTextEdit>("TntMemo2"));
        EXPECT_TRUE(label.isVisible());
        EXPECT_EQ(e.control<QPushButton>("CancelRecipeButton").text(),
                  language == "German" ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }
}

TEST(EditorFlow, SaveIsEnabledOnlyForANameAndNotAfterTheSave)
{
    EditorInFront e;
    auto &save = e.control<QPushButton>("TntBitBtn1");
    EXPECT_FALSE(save.isEnabled());
    e.control<QPlainTextEdit>("TntMemo1").setPlainText(QStringLiteral("Mehl"));
    EXPECT_FALSE(save.isEnabled()) << "ingredients without a name";
    // Two spaces alone keep Save disabled; a name made only of blanks counts as none.
    QTest::keyClicks(&e.control<QLineEdit>("TntEdit1"), QStringLiteral("  "));
    EXPECT_FALSE(save.isEnabled()) << "a blank name is none";
    QTest::keyClicks(&e.control<QLineEdit>("TntEdit1"), QStringLiteral("Brot"));
    EXPECT_TRUE(save.isEnabled());
    save.click();
    EXPECT_TRUE(e.t->messages.isEmpty()) << e.t->messages.join(u'\n').toStdString();
    // Saving clears the form, so Save is disabled again right away.
    EXPECT_FALSE(save.isEnabled()) << "the form is empty again";
    QTest::keySequence(&e.control<QLineEdit>("TntEdit1"), QKeySequence::Save);
    EXPECT_TRUE(e.t->messages.isEmpty()) << "Ctrl+S on an empty form says nothing";
}

TEST(EditorFlow, ALoadedRecipeIsPutAwayWithEscOrCancelAskingOnlyWhenItChanged)
{
    EditorInFront e;
    // Read before any load, so the last check shows that putting a recipe away stored nothing.
    const QByteArray index = e.dir.read("RezList.dat");
    auto &name = e.control<QLineEdit>("TntEdit1");
    auto &cancel = e.control<QPushButton>("CancelRecipeButton");
    EXPECT_FALSE(cancel.isEnabled()) << "nothing to put away";

    ASSERT_TRUE(e.editor().loadRecipe("Linsen"));
    EXPECT_TRUE(cancel.isEnabled());
    e.control<QPlainTextEdit>("TntMemo2").setFocus();
    // Esc is pressed in the preparation field; an unchanged recipe is put away without a question.
    QTest::keyClick(&e.control<QPlainTextEdit>("TntMemo2"), Qt::Key_Escape);
    EXPECT_EQ(e.t->dialogsRun(), 0) << "unchanged: no question";
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(name.isEnabled()) << "the name is open for a new recipe";
    EXPECT_TRUE(e.control<QPlainTextEdit>("TntMemo1").toPlainText().isEmpty());
    EXPECT_FALSE(cancel.isEnabled());
    EXPECT_FALSE(e.control<QPushButton>("TntBitBtn1").isEnabled());

    ASSERT_TRUE(e.editor().loadRecipe("Linsen"));
    e.control<QPlainTextEdit>("TntMemo1").appendPlainText(QStringLiteral("Speck"));
    QString asked;
    // The handler answers Cancel, so the changed recipe stays loaded.
    e.t->onNextDialog([&asked](QDialog &dialog) {
        asked = dialog.objectName();
        return int(QMessageBox::Cancel);
    });
    cancel.click();
    EXPECT_EQ(asked, QStringLiteral("PutAwayRecipeQuestion"));
    EXPECT_EQ(name.text(), QStringLiteral("Linsen")) << "kept: the user cancelled";
    // Discard drops the change and empties the form without saving.
    e.t->onNextDialog([](QDialog &) { return int(QMessageBox::Discard); });
    cancel.click();
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(e.control<QPlainTextEdit>("TntMemo1").toPlainText().isEmpty());
    EXPECT_FALSE(e.editor().hasUnsavedWork());
    EXPECT_EQ(e.dir.read("RezList.dat"), index) << "nothing was stored";
}

// Alt+letter on the captions of each tab, pressed in the real main window.
#include "ui/main/Mnemonics.h"
#include "core/common/LanguageTexts.h"
#include "core/store/RecipeStore.h"
#include "tests/support/BrowseFixture.h"
#include "ui/about/AboutTab.h"
#include "ui/common/AppContext.h"
#include "ui/main/LanguageTable.h"
#include "ui/main/MnemonicStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void activate(QWidget &window)
{
    // Shortcuts and QTest key clicks need an active window, so the test stops here if the window
    // never becomes active.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The controls of a page that show an underlined letter, with their letters.
QList<std::pair<QWidget *, QChar>> lettersOn(const QWidget &page)
{
    QList<std::pair<QWidget *, QChar>> letters;
    for (QWidget *control : page.findChildren<QWidget *>())
        if (const QString painted = MnemonicStyle::paintedCaption(*control); !painted.isEmpty())
            letters.append({control, painted.at(painted.indexOf(u'&') + 1).toUpper()});
    return letters;
}

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    // Any control that is not a QLabel is cast to QAbstractButton, so callers must pass only
    // labels and buttons.
    return static_cast<const QAbstractButton *>(control)->text();
}

// Presses Alt and the letter the named control shows, where the focus is, as the user would.
void pressLetterOf(const QWidget &page, const char *controlName)
{
    const auto *control = page.findChild<QWidget *>(QLatin1String(controlName));
    ASSERT_TRUE(control) << controlName;
    const QString painted = MnemonicStyle::paintedCaption(*control);
    ASSERT_TRUE(painted.contains(u'&')) << controlName;
    const QChar letter = painted.at(painted.indexOf(u'&') + 1).toUpper();
    // The key goes to the focused widget, as a real press would, so the shortcut is resolved from
    // where the focus is; with no focus, the page's window gets it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page.window();
    // Qt::Key values for A to Z equal the upper-case code points, which is why the letter was
    // upper-cased. For example, 'B' is 0x42, which is Key_B.
    QTest::keyClick(target, Qt::Key(letter.unicode()), Qt::AltModifier);
}

void expectUniqueLettersAndUnchangedTexts(TestProgram &t)
{
    QTabWidget *pages = t.main().pageControl();
    for (int i = 0; i < pages->count(); ++i) {
        SCOPED_TRACE(pages->widget(i)->objectName().toStdString());
        // Letters need only be unique within a tab, so the set starts empty for each page.
        QSet<QChar> seen;
        for (const auto &[control, letter] : lettersOn(*pages->widget(i))) {
            EXPECT_FALSE(seen.contains(letter)) << control->objectName().toStdString();
            seen.insert(letter);
            // Removing the '&' from the painted caption must give back the control's text, so the
            // marker may exist only in the painting, not in the caption.
            EXPECT_EQ(QString(MnemonicStyle::paintedCaption(*control)).remove(u'&'), captionOf(control));
        }
        QSet<QKeySequence> keys;
        // Only direct children of the page are counted, and only keys whose modifier is exactly
        // Alt.
        for (const QShortcut *shortcut :
             pages->widget(i)->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
            if (shortcut->key()[0].keyboardModifiers() == Qt::AltModifier)
                keys.insert(shortcut->key());
        EXPECT_EQ(keys.size(), seen.size()) << "one Alt key per letter shown";
    }
    for (const QShortcut *shortcut : t.main().findChildren<QShortcut *>()) {
        // The & accepts any combination containing Alt, a wider net than the exact match used in
        // the count per tab.
        if (shortcut->key()[0].keyboardModifiers() & Qt::AltModifier) {
            // indexOf returns -1 when the parent is not one of the pages, including when it is not
            // a widget at all.
            EXPECT_GE(pages->indexOf(qobject_cast<QWidget *>(shortcut->parent())), 0)
                << "Alt keys belong to a tab";
        }
    }
    // Main-window captions on labels and buttons are compared with the language texts, which
    // catches a mnemonic written into the caption itself.
    for (const TextPlacement &placement : languageTable()) {
        QWidget *control = t.main().findChild<QWidget *>(QLatin1String(placement.objectName));
        if (placement.window != TextWindow::Main || placement.target != TextTarget::Caption ||
            !(qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)))
            continue;
        EXPECT_EQ(captionOf(control), t.program().context().texts.text(placement.index))
            << placement.objectName;
    }
}

} // namespace

TEST(Mnemonics, EachCaptionTakesAFreeLetterStartingAWordElseAnyFreeLetter)
{
    // Each row pairs captions with the expected '&' position per caption, -1 for none. "Select
    // all/none" gets 7, the 'a' of "all", because S went to "Save". "Sesam" has no free word
    // start, so it takes its first free letter, 'e' at 1. A caption with a literal '&', or with
    // only digits and spaces, gets -1.
    const std::pair<QStringList, QList<int>> cases[] = {
        {{"Info", "Donate", "Back up", "Restore a backup"}, {0, 0, 0, 0}},
        {{"Font name:", "Font size:"}, {0, 5}},
        {{"Save", "Select all/none", "Sesam"}, {0, 7, 1}},
        {{"Öl kaufen", "Ölsorte"}, {3, 1}},
        {{"Salt & pepper", "Sage"}, {-1, 0}},
        {{"Go", "Go", "", "1 2"}, {0, 1, -1, -1}},
        {{"A", "A"}, {0, -1}},
    };
    for (const auto &[captions, positions] : cases)
        EXPECT_EQ(pickMnemonics(captions), positions) << captions.join(u'|').toStdString();
}

TEST(Mnemonics, LettersAreUniquePerTabAndPressingThemActsInEnglishAndGerman)
{
    // Each language gets its own data folder and program; SCOPED_TRACE tags any failure with the
    // language.
    for (const char *language : {"English", "German"}) {
        SCOPED_TRACE(language);
        TempDataDir dir;
        writeStore(dir, {{.name = "Apfelkuchen", .dimension = "2", .own = true}});
        dir.write("Lang.ini", QByteArray(language) + "\r\n");
        TestProgram t(dir.path());
        activate(t.main());
        expectUniqueLettersAndUnchangedTexts(t);

        QWidget *about = t.main().aboutTab();
        showPage(t, 9);
        // Pressing a label's letter moves focus to its field, while a button's letter clicks the
        // button, which opens the file dialog counted by dialogsRun.
        pressLetterOf(*about, "Label1");
        EXPECT_EQ(QApplication::focusWidget(), t.find<QWidget>("TntComboBox7")) << "the label's field";
        pressLetterOf(*about, "TntLabel4");
        EXPECT_EQ(QApplication::focusWidget(), t.find<QWidget>("ComboBox2"));
        pressLetterOf(*about, "BackupButton");
        EXPECT_EQ(t.dialogsRun(), 1) << "the backup's file dialog";

        showPage(t, kCatalogue.pageIndex);
        // Position 1 fills the check list. The button's letter must act on the catalogue page now
        // in front and leave no entry ticked.
        choose(t.find<QComboBox>(kCatalogue.box), 1);
        pressLetterOf(*t.main().pageControl()->currentWidget(), "SpeedButton1");
        EXPECT_FALSE(ticks(t, kCatalogue.checkList).contains(true)) << "select all/none pressed";
        pressLetterOf(*about, "Label1");
        EXPECT_NE(QApplication::focusWidget(), t.find<QWidget>("TntComboBox7"))
            << "only the tab in front answers";

        QWidget *editor = t.find<QWidget>("TntTabSheet5");
        showPage(t, 3);
        // TntLabel1's letter must put focus in the name field. The typed name is then saved
        // through TntBitBtn1's letter and must be found in the store.
        pressLetterOf(*editor, "TntLabel1");
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("TntEdit1"));
        ASSERT_EQ(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "Zwetschgenkuchen");
        pressLetterOf(*editor, "TntBitBtn1");
        EXPECT_TRUE(t.program().context().store.findFirst("Zwetschgenkuchen"));
        EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    }
}

TEST(Mnemonics, SwitchingTheLanguageChoosesTheLettersAgainFromTheNewCaptions)
{
    TempDataDir dir;
    dir.write("Lang.ini", "English\r\n");
    TestProgram t(dir.path());
    activate(t.main());
    showPage(t, 9);
    QComboBox *languages = t.main().aboutTab()->languageBox();
    const QString englishBackup = t.find<QAbstractButton>("BackupButton")->text();
    choose(languages, languages->findText(QStringLiteral("German")));
    // The caption must really change, or the checks below would only see the English letters
    // again.
    ASSERT_NE(t.find<QAbstractButton>("BackupButton")->text(), englishBackup);
    expectUniqueLettersAndUnchangedTexts(t);
    // Each letter must occur in the new caption, case ignored, so no letter is left over from the
    // English one.
    for (const auto &[control, letter] : lettersOn(*t.main().aboutTab()))
        EXPECT_TRUE(captionOf(control).contains(letter, Qt::CaseInsensitive))
            << control->objectName().toStdString();

    // A button hidden gives up its letter the next time the tab is shown.
    auto *donate = t.find<QAbstractButton>("Button2");
    donate->hide();
    // Page 0 and then page 9 are shown, so the About tab comes to the front again.
    showPage(t, 0);
    showPage(t, 9);
    EXPECT_TRUE(MnemonicStyle::paintedCaption(*donate).isEmpty());
    expectUniqueLettersAndUnchangedTexts(t);
}

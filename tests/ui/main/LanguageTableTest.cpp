/*
 * Checks the language table against the real windows. Each placement must find its control in the
 * window it names. Each text index below 129 must be either placed by the table or listed as read
 * elsewhere, never both and never neither. A narrow caption must drop the characters its code page
 * lacks. windowOf maps a placement's window value to the program's instance of that window.
 */
#include "ui/main/LanguageTable.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/browse/SearchWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/print/PrintWindow.h"

#include <QAbstractButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QWidget *windowOf(TestProgram &t, TextWindow window)
{
    switch (window) {
    case TextWindow::Main:
        return &t.main();
    case TextWindow::Search:
        return &t.program().searchDialog();
    case TextWindow::Date:
        return &t.program().dateDialog();
    case TextWindow::Print:
        return &t.program().printWindow();
    }
    // Reached only for a value outside the four cases, and applyPlacement then gets nullptr.
    return nullptr;
}

} // namespace

TEST(LanguageTable, EveryPlacementFindsItsControl)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    for (const TextPlacement &placement : languageTable())
        EXPECT_TRUE(applyPlacement(windowOf(t, placement.window), placement, QStringLiteral("x")))
            << placement.index << " " << placement.objectName;
}

TEST(LanguageTable, EveryTextHasItsPlace)
{
    QSet<int> placed;
    for (const TextPlacement &placement : languageTable())
        placed.insert(placement.index);
    // Read where they are used: page headings, categories, messages, search dialog, status bar.
    QSet<int> elsewhere = {29, 33, 44, 45, 119, 121, 123, 125, 126, 127, 128};
    // The range 46 to 118 is added in a loop instead of being listed.
    for (int i = 46; i <= 118; ++i)
        elsewhere.insert(i);
    for (int i = 0; i < 129; ++i)
        EXPECT_TRUE(placed.contains(i) != elsewhere.contains(i)) << i;
}

TEST(LanguageTable, NarrowCaptionsLoseWhatTheCodePageLacks)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    const TextPlacement narrow{2, TextWindow::Main, "SpeedButton1", TextTarget::NarrowCaption};
    ASSERT_TRUE(applyPlacement(&t.main(), narrow, QStringLiteral("Äpfel € Ω")));
    // € survives while Ω becomes '?', showing which characters a narrow caption keeps.
    EXPECT_EQ(t.find<QAbstractButton>("SpeedButton1")->text(), QStringLiteral("Äpfel € ?"));
}

// The real platform's message boxes: a failure is shown with the warning icon, a word with the
// information icon.
#include "core/common/Error.h"
#include "tests/support/TempDataDir.h"
#include "ui/common/ErrorReport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows the text through the hook and reads the icon of the box that came up, then closes it.
QMessageBox::Icon iconOfBoxFrom(const std::function<void()> &show)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&icon] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            icon = box->icon();
            box->close();
        }
    });
    show();
    return icon;
}

} // namespace

TEST(ProblemBox, FailuresWarnAndWordsInform)
{
    TempDataDir dir(false);
    QFile(dir.file(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
    const Platform platform = Platform::real(dir.file(QStringLiteral("saffin")));
    EXPECT_EQ(iconOfBoxFrom([&] { platform.showMessage(QStringLiteral("3 recipes exported.")); }),
              QMessageBox::Information);
    EXPECT_EQ(iconOfBoxFrom([&] { tellProblem(platform, QStringLiteral("The download failed.")); }),
              QMessageBox::Warning);
    EXPECT_EQ(iconOfBoxFrom([&] {
                  runReportingErrors(platform,
                                     [] { throw Error(QStringLiteral("The page could not be fetched.")); });
              }),
              QMessageBox::Warning);
}

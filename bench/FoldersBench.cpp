/*
 * Times how long the main window takes to rebuild its folder tree from a folder list of 5,000
 * lines and 2,000 favourites, with the program run on stub platform hooks in a temporary folder.
 */
#include "bench/BlankView.h"
#include "ui/common/HtmlView.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

void writeLines(const QString &path, int count, const char *pattern)
{
    QByteArray bytes;
    // %1 becomes i % 100 and %2 becomes i, so for i = 205 the folder pattern gives "Folder 5\Group
    // 205\Recipe number 205"; each line ends in CR LF.
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(pattern)
                     .replace("%1", QByteArray::number(i % 100))
                     .replace("%2", QByteArray::number(i)) +
                 "\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// 5,000 folder lines (100 folders with sub-folders and entries) and 2,000 favourites, all open.
void BM_ReloadFolderTree(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QLatin1Char('/');
    writeLines(data + QStringLiteral("Folderlist.dat"), 5000, "Folder %1\\Group %2\\Recipe number %2");
    writeLines(data + QStringLiteral("Mlist.dat"), 2000, "Favourite recipe %2");

    Platform platform;
    platform.dataFolder = data;
    platform.languageFolder = data + QStringLiteral("Languages/");
    platform.createHtmlView = [](QWidget *parent, const QString &name) -> HtmlView * {
        return new BlankView(parent, name);
    };
    // Dialogs are rejected at once, so none blocks the benchmark.
    platform.execModal = [](QDialog &) { return int(QDialog::Rejected); };
    platform.showMessage = [](const QString &) {};
    platform.openUrl = [](const QUrl &) {};
    platform.now = [] { return QDateTime::currentDateTime(); };
    platform.splashPauseMs = 0;
    Program program(platform);
    MainWindow &main = program.mainWindow();
    auto *tree = main.findChild<QTreeWidget *>(QStringLiteral("TntTreeView1"));
    // The tree is expanded once before timing, so every reload rebuilds open nodes.
    main.expandFolderTree();

    for (auto _ : state) {
        main.ReloadFolderTree();
        benchmark::DoNotOptimize(tree->topLevelItem(0));
    }
    // The children of the first top-level node after the last reload.
    state.counters["nodes"] = double(tree->topLevelItem(0)->childCount());
}
BENCHMARK(BM_ReloadFolderTree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

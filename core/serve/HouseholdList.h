#pragma once

#include "core/planner/ShoppingListFile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

// The shopping list as the pages show it: "EList.dat" is only ever added to or has lines taken out,
// through the list's own file code; which lines are ticked lives in the side file "EList.ticks", as
// "<occurrence>\t<text>" per line, so a tick stays with its line when lines above it come or go.
class HouseholdList {
public:
    struct Line {
        QString text;
        bool ticked = false;
    };

    // Turns the list's text (lines apart by '\n') into its next text.
    using Edit = std::function<QString(const QString &text)>;
    // Applies an edit where the list is kept. Throws Error when it cannot be written.
    using Keeper = std::function<void(const Edit &edit)>;

    explicit HouseholdList(const QString &dataDir); // dataDir ends with '/'

    // By default the list is kept in "EList.dat" itself; a window that shows the list keeps it
    // instead, so that its own unsaved typing and a page's change never write over each other.
    void setKeeper(Keeper keeper);

    // Every line of the list, empty ones included, in order. Throws Error when a file cannot be read.
    QList<Line> lines();
    // Appends the recipe's block, as the window's recipe tabs do.
    void addRecipe(QByteArrayView name, QByteArrayView ingredients);
    // Ticks or unticks line `index` when it still reads `text`; false when the list changed meanwhile.
    bool setTicked(int index, const QString &text, bool ticked);
    // Takes the ticked lines out of the list; how many went.
    int removeTicked();

    static QString ticksFileName() { return QStringLiteral("EList.ticks"); }

private:
    using TickKey = std::pair<int, QString>; // the n-th line (from 1) of that text
    void editFile(const Edit &edit);
    QStringList listLines();
    static QStringList linesOf(const QString &text);
    QList<TickKey> loadTicks();
    void saveTicks(const QList<TickKey> &ticks, const QStringList &lines);
    static QList<TickKey> keysOf(const QStringList &lines);

    std::mutex m_mutex;
    ShoppingListFile m_file;
    QString m_ticksPath;
    Keeper m_keeper;
};

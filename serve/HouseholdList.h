#pragma once

#include "planner/ShoppingListFile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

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

    explicit HouseholdList(const QString &dataDir); // dataDir ends with '/'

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
    QStringList listLines();
    QList<TickKey> loadTicks();
    void saveTicks(const QList<TickKey> &ticks, const QStringList &lines);
    static QList<TickKey> keysOf(const QStringList &lines);

    std::mutex m_mutex;
    ShoppingListFile m_file;
    QString m_ticksPath;
};

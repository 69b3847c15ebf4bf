#pragma once

#include "core/common/FileIO.h"
#include "ui/browse/RecipeBrowserTab.h"

#include <QByteArray>
#include <QString>

class MainWindow;

// Where the user was when the program closed, in "Saffin.ini" of the data folder: the tab, the
// place on each recipe tab with its reading view, and whether the window filled the screen; and the
// recipe exchange's address once the user set one. A missing or damaged file is ignored, and the file
// is written only when the places differ from those the start showed, or the address is set.
class RememberedPlaces {
public:
    struct Places {
        int tab = 0;
        bool maximized = false;
        RecipeTabPlace recipes, ownRecipes;
        std::optional<QByteArray> exchange; // UTF-8; none: the build's default, empty: no exchange
        bool operator==(const Places &) const = default;
    };

    RememberedPlaces(const QString &dataDir, MainWindow &main);

    void restore(); // before the window is shown
    void save();    // as the window closes; throws Error when the file cannot be written
    void saveExchange(const QString &address); // at once, with the places as they are now

    static std::optional<Places> parse(const QByteArray &bytes); // nullopt: damaged
    static QByteArray format(const Places &places);

private:
    Places current() const;

    MainWindow &m_main;
    DataFile m_file;
    Places m_atStart;
    std::optional<QByteArray> m_exchange;
};

#pragma once

#include <QByteArray>
#include <QList>

#include <QString>
#include <QStringList>
#include <utility>

// One recipe as a source gives it, already plain text: what the store conversion and the editor take.
struct ImportedRecipe {
    QString name;
    QString author;
    QStringList ingredients;   // one per line, section headings on their own line before theirs
    QStringList preparation;   // description, yield and time lines, then the steps (section names included)
    QStringList notes;         // the recipe's notes and tips, after the steps
    QStringList categories;    // categories, cuisines, keywords and tags, each a word or phrase
    QString language;          // the declared language code ("de", "en-GB"); empty when the source has none
    QByteArray pictureBytes;   // the picture as it came (any format the toolkit reads) ...
    QString pictureAddress;    // ... or where to fetch it; both empty without picture
    QStringList otherPictures; // where else the source shows it, tried in turn when the one before fails
    QString source;            // the file or address it came from, for messages
    QString address;           // the web address of the recipe's page, kept as the text's last line
    bool fromOwnNetwork =
        false;               // it came from a file or from this computer's own network: its pictures may too
    int detailLines = 0;     // how many of the first preparation lines are description, yield, times
    QList<int> sectionLines; // the preparation lines that name a section of the steps, not a step
};

// What a reader gives: every whole recipe, and a line for each thing it had to leave out.
struct ImportBatch {
    QList<ImportedRecipe> recipes;
    QStringList problems;

    void append(ImportBatch other)
    {
        recipes += std::move(other.recipes);
        problems += std::move(other.problems);
    }
};

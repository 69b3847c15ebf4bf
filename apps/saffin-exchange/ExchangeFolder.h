#pragma once

#include "core/common/Error.h"
#include "core/common/FolderLock.h"

#include <QString>

// An exchange folder: what a web server serves below "Saffin/", and "private/" beside it for
// what is not published (the review state, received recipes, pages written for review).
class ExchangeFolder {
public:
    explicit ExchangeFolder(const QString &root); // throws Error when it was not set up by init

    // Creates what is missing of the layout; an existing catalogue and packages stay as they are.
    static void init(const QString &root);

    QString catalogue() const;                               // Saffin/Rezepte.txt
    QString packageIndex(const QByteArray &packageId) const; // Saffin/Rezepte/RezList<id>.dat
    QString packageData(const QByteArray &packageId) const;  // Saffin/Rezepte/Rezept<id>.dat
    QString communityPage(const QString &language) const;    // Saffin/English, Saffin/German
    QString communityTemplate(const QString &language) const;
    QString statePath() const;           // private/review.json
    QString receivedIndex(int id) const; // the recipe as received, a package
    QString receivedData(int id) const;
    QString setAsidePath(const QString &messageKey) const; // a copy of a refused message
    QString readingPath() const;      // names the message being received until it is handled
    QString showFolder(int id) const; // where "show" writes the page
    QString lockPath() const;

    static const QStringList &communityLanguages(); // "English", "German"

private:
    struct Unchecked {};
    ExchangeFolder(const QString &root, Unchecked);
    QString m_root; // ends with '/'
};

// Raised when another kit command holds the folder.
class FolderLockedError : public Error {
public:
    using Error::Error;
};

// The folder's lock for one kit command, held until the returned lock ends; throws FolderLockedError
// when another command holds it, Error when it cannot be taken.
FolderLock lockExchangeFolder(const QString &lockPath);

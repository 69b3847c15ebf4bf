#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ExchangeFolder;
struct ReviewState;

struct PublishReport {
    QList<std::pair<int, QByteArray>> published; // entry id and its package id
    QStringList failures;
    bool pagesChanged = false;
};

// Publishes every accepted entry: its package (written once, never rewritten), its entry at the
// end of the catalogue, then the community pages. Each file is replaced atomically and only when
// its bytes change, so publishing with nothing accepted changes nothing. The caller holds the lock.
PublishReport publish(const ExchangeFolder &folder, ReviewState &state);

// Writes the community pages from the published entries, where their bytes change; true when one did.
bool writeCommunityPages(const ExchangeFolder &folder, const ReviewState &state);

// The lowest package id above every numeric id of the catalogue and of the package files.
qint64 packageIdAfterPublished(const ExchangeFolder &folder);

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

// One data file in a backup: its name in the data folder, its size and SHA-256 (lower-case hex).
struct BackupEntry {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
    friend bool operator==(const BackupEntry &, const BackupEntry &) = default;
};

// "manifest.json" of a backup archive: what wrote it, when, and every data file it holds.
struct BackupManifest {
    QString program, version;
    QDateTime created;
    QList<BackupEntry> files;
};

inline constexpr char kManifestEntry[] = "manifest.json";

QByteArray manifestJson(const BackupManifest &manifest);

// Throws Error with the reason when the text is no manifest, names a file that is no data file (or one
// twice), or gives a size or sum that cannot be.
BackupManifest parseManifest(QByteArrayView json);

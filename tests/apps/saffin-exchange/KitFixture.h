#pragma once

#include "core/store/RecipePackage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One entry of a zip archive a test builds.
struct ZipEntry {
    QByteArray name, bytes;
    bool deflate = true;
};

// A zip archive in memory, written by libzip as the client's upload writer does.
QByteArray zipOf(const QList<ZipEntry> &entries);

// "Upload.zip" holding "RezList.new" and "Rezepte.new" for the recipes, in the client's layout.
QByteArray uploadOf(const QList<PackageRecipe> &recipes);
QByteArray uploadOfFiles(const QByteArray &index, const QByteArray &data);

// A real JPEG of that size.
QByteArray jpegPicture(int width, int height);

// A recipe with umlauts, CR LF inside its texts and, when asked, a picture.
PackageRecipe sampleRecipe(const QByteArray &name, bool withPicture = true);

// A mail as the upload sends it: a text part and the attachment, base64-encoded.
QByteArray uploadMail(const QByteArray &attachment, const QByteArray &fileName = "Upload.zip",
                      const QByteArray &from = "Upload <upload@saffin.invalid>");
QByteArray plainMail(const QByteArray &body);

// An exchange folder and a Maildir in a fresh temporary folder; commands run in-process.
class KitFolder {
public:
    KitFolder();
    QString exchange() const { return m_dir.filePath(QStringLiteral("exchange")); }
    QString maildir() const { return m_dir.filePath(QStringLiteral("Maildir")); }
    QString file(const QString &relative) const { return exchange() + QLatin1Char('/') + relative; }

    void deliver(const QString &key, const QByteArray &message) const; // into new/
    QStringList maildirFiles(const QString &folder) const;             // "new" or "cur"

    // Runs "saffin-exchange <arguments>" with the exchange folder put in after the command.
    int run(const QString &command, const QStringList &arguments = {});
    QString out, err; // of the last run

    QStringList pendingIds();
    // Every file below Saffin/ with its bytes and modification time, to see what a command changed.
    QList<std::tuple<QString, QByteArray, QDateTime>> publishedFiles() const;

private:
    QTemporaryDir m_dir;
};

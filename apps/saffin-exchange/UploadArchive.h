#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct UploadLimits;

// The two files of an upload as they came out of its archive.
struct UploadFiles {
    QByteArray index; // "RezList.new"
    QByteArray data;  // "Rezepte.new"
};

// Opens "Upload.zip" from memory: exactly the entries "RezList.new" and "Rezepte.new", stored or
// deflated, unencrypted, within the limits for declared size, real size and compression ratio.
// Throws Error with the reason; nothing larger than a limit is ever inflated.
UploadFiles unpackUpload(QByteArrayView zip, const UploadLimits &limits);

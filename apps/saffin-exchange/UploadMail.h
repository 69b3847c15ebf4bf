#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// What a received upload mail brings: who sent it, when, and the "Upload.zip" it carries.
struct UploadMail {
    QString sender;     // the From header as text; empty when the message has none
    QDateTime date;     // the Date header; invalid when the message has none
    QByteArray archive; // the decoded attachment
};

// Parses a whole message (RFC 5322 with MIME) and takes its one attachment named "Upload.zip".
// Throws Error with the reason when there is none, more than one, or it is larger than `archiveLimit`.
UploadMail readUploadMail(QByteArrayView message, qint64 archiveLimit);

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <mutex>

// The household's key to the served pages, kept in "Serve.key" in the data folder: 32 random bytes
// written as 43 characters of URL-safe base64, so it goes into an address and a cookie unchanged.
class AccessKey {
public:
    explicit AccessKey(const QString &dataDir); // dataDir ends with '/'

    // The key of the file, made when the file is missing or holds no usable key. Throws Error.
    QByteArray loadOrCreate();
    // A new key replaces the old one in the file; the old one opens nothing from then on. Throws Error.
    QByteArray renew();

    QByteArray current() const;
    // Compared in constant time, so the time taken tells nothing about how much of a guess was right.
    bool matches(QByteArrayView candidate) const;

    static QByteArray fileName() { return QByteArrayLiteral("Serve.key"); }

private:
    QString m_path;
    mutable std::mutex m_mutex;
    QByteArray m_key;
};

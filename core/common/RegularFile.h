#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file opened for reading only when it is a regular file: it is opened without waiting and looked
// at before any read, since a FIFO (also one put in a file's place meanwhile) or a device would
// never end. With Links::Refused a symbolic link is refused too, without following it.
class RegularFile {
public:
    enum class Links { Followed, Refused };

    // Throws Error naming the file when it is missing, unreadable, not a regular file or a refused link.
    explicit RegularFile(const QString &path, Links links = Links::Followed);
    // The same for a path as the file system spells it, which need not be UTF-8.
    explicit RegularFile(const QByteArray &nativePath, Links links = Links::Followed);

    qint64 size() const { return m_size; }
    // At most maxBytes from where the last read ended; throws Error naming the file when reading fails.
    QByteArray read(qint64 maxBytes);
    QByteArray readAll();

private:
    QString m_shown;
    QFile m_file;
    qint64 m_size = 0;
};

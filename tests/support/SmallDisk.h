#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A data folder on a small file system of its own (a tmpfs the test mounts; root only), with the
// program's "Languages" in it, that a test can fill to the last byte.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 8 * 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; } // false when not root: the test skips
    QString path() const;                      // ends with '/'
    QString file(const QString &name) const { return path() + name; }
    QByteArray read(const QString &name) const; // empty when missing

    void fill();    // takes every free byte with a filler file
    void release(); // gives them back

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

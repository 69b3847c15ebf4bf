#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// The recipes last opened on the household pages, the latest first, kept in "Serve.recent" in the
// data folder (one name per line) so the home page still offers them after a restart. Any number
// of threads may use it at once.
class RecentRecipes {
public:
    static constexpr qsizetype kKept = 12;

    explicit RecentRecipes(const QString &dataDir); // dataDir ends with '/'

    // The recipe goes first; the file is written only when the order changed. A file that cannot
    // be written costs only the memory of the next start.
    void opened(const QByteArray &name);
    QList<QByteArray> names() const;

    static QByteArray fileName() { return QByteArrayLiteral("Serve.recent"); }

private:
    QString m_path;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_names;
};

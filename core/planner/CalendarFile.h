#pragma once

#include "core/common/FileIO.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// "Cal.dat": the dish calendar's items, three lines per planned dish (its day number, the recipe's
// name and an empty line), CR LF after each. The calendar tab reads and writes it, the household
// pages read it.
class CalendarFile {
public:
    explicit CalendarFile(const QString &dataDir); // dataDir ends with '/'

    // The item lines; nullopt when the file is missing. Throws Error when it cannot be read.
    std::optional<QList<QByteArray>> load();
    // Replaces the file whole; throws Error when it cannot be written.
    void save(const QList<QByteArray> &items) const;

private:
    DataFile m_file;
};

#pragma once

#include <QString>
#include <QStringList>

struct Platform;
class QWidget;

// What a file dialog asks for. The dialog is Qt's own, not the desktop's, so it is the same on every
// desktop and tests drive it through Platform::execModal, finding it by its object name.
struct FileChoice {
    const char *objectName = nullptr;
    bool saving = false;       // any name, to write to; otherwise an existing file, to read
    QString title{};           // empty: the dialog's own
    QStringList nameFilters{}; // empty: every file
    QString defaultSuffix{};   // added to a name typed without one
};

// The file the user chose; empty when the dialog was cancelled.
QString chooseFile(const Platform &platform, QWidget *parent, const FileChoice &choice);

#pragma once

#include "core/common/InterfaceLanguage.h"

#include <QDialog>

struct Platform;
class QLineEdit;

// Asks for what to import: a web address typed or pasted, or a file chosen with "Browse…".
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const Platform &platform, Language language, QWidget *parent = nullptr);

    QString source() const; // what the user gave, trimmed

private:
    void browse();

    const Platform &m_platform;
    const MessagesIn m_messages;
    QLineEdit *m_source;
};

#pragma once

#include <QDialog>

struct ImportWords;
struct Platform;
class QLineEdit;

// Asks for what to import: a web address typed or pasted, or a file chosen with "Browse…".
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const Platform &platform, const ImportWords &words, QWidget *parent = nullptr);

    QString source() const; // what the user gave, trimmed

private:
    void browse();

    const Platform &m_platform;
    const ImportWords &m_words;
    QLineEdit *m_source;
};

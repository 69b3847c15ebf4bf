#pragma once

#include "core/export/RecipeExport.h"

#include <QDialog>

struct ExportWords;
struct Platform;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Asks what to export: the list's recipes or the selected one, the format, and the target (a
// new folder for JSON, a file for the cookbooks), typed or chosen with "Browse…".
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const Platform &platform, const ExportWords &words, bool hasSelection,
                 QWidget *parent = nullptr);

    bool onlySelected() const;
    ExportFormat format() const;
    QString target() const; // trimmed

private:
    void browse();

    const Platform &m_platform;
    const ExportWords &m_words;
    QRadioButton *m_all;
    QRadioButton *m_selected;
    QComboBox *m_format;
    QLineEdit *m_target;
};

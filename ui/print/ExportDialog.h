#pragma once

#include "core/common/InterfaceLanguage.h"
#include "core/export/RecipeExport.h"

#include <QDialog>

struct Platform;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Asks what to export: the list's recipes or the selected one, the format, and the target (a
// new folder for JSON, a file for the cookbooks), typed or chosen with "Browse…".
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const Platform &platform, Language language, bool hasSelection, QWidget *parent = nullptr);

    bool onlySelected() const;
    ExportFormat format() const;
    QString target() const; // trimmed

private:
    void browse();
    QString htmlCookbook() const; // the formats' names, in the box and the file filters
    QString pdfCookbook() const;

    const Platform &m_platform;
    const MessagesIn m_messages;
    QRadioButton *m_all;
    QRadioButton *m_selected;
    QComboBox *m_format;
    QLineEdit *m_target;
};

/*
 * Shows a dialog with one line for a web address or a file path, a Browse… button that fills that
 * line from a file chooser, and OK and Cancel. The caller reads the line through source() once the
 * dialog is done. Every visible text goes through m_messages in the language given at
 * construction.
 */
#include "ui/editor/ImportDialog.h"

#include "core/import/ImportFormats.h"
#include "ui/common/FileChoice.h"
#include "ui/common/Platform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(const Platform &platform, Language language, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_messages(language), m_source(new QLineEdit)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(m_messages.translate("ImportDialog", "Import a recipe"));
    m_source->setObjectName(QStringLiteral("ImportSourceEdit"));
    m_source->setMinimumWidth(360);
    auto *browse = new QPushButton(m_messages.translate("ImportDialog", "Browse…"));
    browse->setObjectName(QStringLiteral("ImportBrowseButton"));
    // Off, so Browse never becomes the default button when it has focus and Enter goes on to the
    // button box.
    browse->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *row = new QHBoxLayout;
    // Stretch 1 gives the row's spare width to the address field, while Browse keeps its own
    // width.
    row->addWidget(m_source, 1);
    row->addWidget(browse);
    auto *column = new QVBoxLayout(this);
    column->addWidget(
        new QLabel(m_messages.translate("ImportDialog", "Address of a recipe page, or a file:")));
    column->addLayout(row);
    column->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ImportDialog::source() const
{
    // Leading or trailing spaces and line breaks from pasting never reach the import; a blank
    // field gives an empty string.
    return m_source->text().trimmed();
}

void ImportDialog::browse()
{
    const QString file = chooseFile(
        m_platform, this,
        {.objectName = "ImportFileDialog",
         .nameFilters = {m_messages.translate("ImportDialog", "Recipe files (%1)").arg(importFileFilter()),
                         m_messages.translate("ImportDialog", "All files (*)")}});
    // An empty result means the chooser was cancelled, and the typed text then stays.
    if (!file.isEmpty())
        m_source->setText(file);
}

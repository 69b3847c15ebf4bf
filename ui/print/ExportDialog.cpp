/*
 * Builds the export dialog and reads its choices back after it closes: whether only the selected
 * recipe goes, the format as the box's index, and the trimmed target. Ok accepts whatever is
 * typed, and checking the target is left to the caller. Browse only fills the target field, with a
 * file filter fitting the format chosen at that moment.
 */
#include "ui/print/ExportDialog.h"

#include "ui/common/FileChoice.h"
#include "ui/common/Platform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExportDialog::ExportDialog(const Platform &platform, Language language, bool hasSelection, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_messages(language),
      m_all(new QRadioButton(m_messages.translate("ExportDialog", "All recipes of the list"))),
      m_selected(new QRadioButton(m_messages.translate("ExportDialog", "Only the selected recipe"))),
      m_format(new QComboBox), m_target(new QLineEdit)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(m_messages.translate("ExportDialog", "Export recipes"));
    m_all->setObjectName(QStringLiteral("ExportAllButton"));
    m_selected->setObjectName(QStringLiteral("ExportSelectedButton"));
    // Without a selection the option stays disabled; onlySelected() also checks that it is
    // enabled, so it never reports a choice the user could not make.
    m_selected->setEnabled(hasSelection);
    m_all->setChecked(true);
    m_format->setObjectName(QStringLiteral("ExportFormatBox"));
    // format() casts the current index straight to ExportFormat, so this item order must follow
    // that enum's values.
    m_format->addItems({m_messages.translate("ExportDialog", "JSON (one folder per recipe)"), htmlCookbook(),
                        pdfCookbook()});
    m_target->setObjectName(QStringLiteral("ExportTargetEdit"));
    m_target->setMinimumWidth(360);
    auto *browse = new QPushButton(m_messages.translate("ExportDialog", "Browse…"));
    browse->setObjectName(QStringLiteral("ExportBrowseButton"));
    // An auto-default Browse would become the default button on getting focus, so Return would
    // open the file chooser instead of accepting.
    browse->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *which = new QVBoxLayout;
    which->addWidget(m_all);
    which->addWidget(m_selected);
    auto *target = new QHBoxLayout;
    target->addWidget(m_target, 1);
    target->addWidget(browse);
    auto *form = new QFormLayout;
    form->addRow(m_messages.translate("ExportDialog", "Which recipes:"), which);
    form->addRow(m_messages.translate("ExportDialog", "Format:"), m_format);
    form->addRow(m_messages.translate("ExportDialog", "Target:"), target);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ExportDialog::htmlCookbook() const
{
    return m_messages.translate("ExportDialog", "HTML cookbook");
}

QString ExportDialog::pdfCookbook() const
{
    return m_messages.translate("ExportDialog", "PDF cookbook");
}

bool ExportDialog::onlySelected() const
{
    return m_selected->isEnabled() && m_selected->isChecked();
}

ExportFormat ExportDialog::format() const
{
    return ExportFormat(m_format->currentIndex());
}

QString ExportDialog::target() const
{
    // Surrounding spaces are dropped, so a target of only spaces reads as empty and the caller
    // asks for one.
    return m_target->text().trimmed();
}

void ExportDialog::browse()
{
    FileChoice choice{.objectName = "ExportFileDialog", .saving = true};
    // JSON goes to a new folder given by name; the cookbooks to one file of their kind.
    if (format() == ExportFormat::Html) {
        choice.nameFilters = {htmlCookbook() + QStringLiteral(" (*.html)")};
        choice.defaultSuffix = QStringLiteral("html");
    } else if (format() == ExportFormat::Pdf) {
        choice.nameFilters = {pdfCookbook() + QStringLiteral(" (*.pdf)")};
        choice.defaultSuffix = QStringLiteral("pdf");
    }
    const QString file = chooseFile(m_platform, this, choice);
    // An empty result leaves the field as it was typed.
    if (!file.isEmpty())
        m_target->setText(file);
}

#include "ui/print/ExportDialog.h"

#include "ui/common/FileChoice.h"
#include "core/export/ExportWords.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExportDialog::ExportDialog(const Platform &platform, const ExportWords &words, bool hasSelection,
                           QWidget *parent)
    : QDialog(parent), m_platform(platform), m_words(words), m_all(new QRadioButton(words.allListed)),
      m_selected(new QRadioButton(words.onlySelected)), m_format(new QComboBox), m_target(new QLineEdit)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(words.title);
    m_all->setObjectName(QStringLiteral("ExportAllButton"));
    m_selected->setObjectName(QStringLiteral("ExportSelectedButton"));
    m_selected->setEnabled(hasSelection);
    m_all->setChecked(true);
    m_format->setObjectName(QStringLiteral("ExportFormatBox"));
    m_format->addItems({words.json, words.html, words.pdf});
    m_target->setObjectName(QStringLiteral("ExportTargetEdit"));
    m_target->setMinimumWidth(360);
    auto *browse = new QPushButton(words.browse);
    browse->setObjectName(QStringLiteral("ExportBrowseButton"));
    browse->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *which = new QVBoxLayout;
    which->addWidget(m_all);
    which->addWidget(m_selected);
    auto *target = new QHBoxLayout;
    target->addWidget(m_target, 1);
    target->addWidget(browse);
    auto *form = new QFormLayout;
    form->addRow(words.whichRecipes, which);
    form->addRow(words.format, m_format);
    form->addRow(words.target, target);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    return m_target->text().trimmed();
}

void ExportDialog::browse()
{
    FileChoice choice{.objectName = "ExportFileDialog", .saving = true};
    // JSON goes to a new folder given by name; the cookbooks to one file of their kind.
    if (format() == ExportFormat::Html) {
        choice.nameFilters = {m_words.html + QStringLiteral(" (*.html)")};
        choice.defaultSuffix = QStringLiteral("html");
    } else if (format() == ExportFormat::Pdf) {
        choice.nameFilters = {m_words.pdf + QStringLiteral(" (*.pdf)")};
        choice.defaultSuffix = QStringLiteral("pdf");
    }
    const QString file = chooseFile(m_platform, this, choice);
    if (!file.isEmpty())
        m_target->setText(file);
}

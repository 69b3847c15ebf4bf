#include "ui/editor/ImportDialog.h"

#include "ui/common/FileChoice.h"
#include "ui/editor/ImportWords.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(const Platform &platform, const ImportWords &words, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_words(words), m_source(new QLineEdit)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(words.title);
    m_source->setObjectName(QStringLiteral("ImportSourceEdit"));
    m_source->setMinimumWidth(360);
    auto *browse = new QPushButton(words.browse);
    browse->setObjectName(QStringLiteral("ImportBrowseButton"));
    browse->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *row = new QHBoxLayout;
    row->addWidget(m_source, 1);
    row->addWidget(browse);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(words.prompt));
    column->addLayout(row);
    column->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ImportDialog::source() const
{
    return m_source->text().trimmed();
}

void ImportDialog::browse()
{
    const QString file =
        chooseFile(m_platform, this,
                   {.objectName = "ImportFileDialog",
                    .nameFilters = {
                        m_words.recipeFiles.arg(QStringLiteral(
                            "*.html *.htm *.json *.mmf *.mxp *.txt *.paprikarecipes *.paprikarecipe *.cook")),
                        m_words.allFiles}});
    if (!file.isEmpty())
        m_source->setText(file);
}

#include "ui/browse/SearchWindow.h"

#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "ui/common/AppContext.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/SearchLowering.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SearchWindow::SearchWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), TntEdit1(new QLineEdit(this)),
      TntComboBox1(new QComboBox(this)), TntRadioGroup1(new QGroupBox(this)), m_searchIn(new QButtonGroup(this)),
      TntBitBtn1(nullptr)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Search"));
    resize(230, 208);

    TntEdit1->setObjectName(QStringLiteral("TntEdit1"));
    TntEdit1->installEventFilter(this);
    TntComboBox1->setObjectName(QStringLiteral("TntComboBox1"));
    TntComboBox1->setEditable(false);
    TntRadioGroup1->setObjectName(QStringLiteral("TntRadioGroup1"));
    auto *groupLayout = new QVBoxLayout(TntRadioGroup1);
    groupLayout->setContentsMargins(8, 4, 8, 4);
    groupLayout->setSpacing(2);

    auto *bottomPanel = new QWidget(this);
    bottomPanel->setObjectName(QStringLiteral("Panel1"));
    auto *bottomLayout = new QHBoxLayout(bottomPanel);
    bottomLayout->setContentsMargins(0, 4, 0, 0);
    TntBitBtn1 = new QPushButton(bottomPanel);
    TntBitBtn1->setObjectName(QStringLiteral("TntBitBtn1"));
    bottomLayout->addStretch();
    bottomLayout->addWidget(TntBitBtn1);
    bottomLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(5);
    layout->addWidget(TntEdit1);
    layout->addWidget(TntComboBox1);
    layout->addWidget(TntRadioGroup1, 1);
    layout->addWidget(bottomPanel);

    relabel(QStringLiteral("Search"), QStringLiteral("Search in"),
            {QStringLiteral("Caption"), QStringLiteral("Ingredients"), QStringLiteral("All")});
    connect(TntBitBtn1, &QPushButton::clicked, this,
            [this] { runReportingErrors(m_context.platform, [this] { search(); }); });
}

void SearchWindow::relabel(const QString &buttonCaption, const QString &groupCaption, const QStringList &searchInItems)
{
    TntBitBtn1->setText(buttonCaption);
    TntRadioGroup1->setTitle(groupCaption);
    for (QAbstractButton *button : m_searchIn->buttons()) {
        m_searchIn->removeButton(button);
        delete button;
    }
    for (int i = 0; i < searchInItems.size(); ++i) {
        auto *button = new QRadioButton(searchInItems.at(i), TntRadioGroup1);
        m_searchIn->addButton(button, i);
        TntRadioGroup1->layout()->addWidget(button);
    }
    if (QAbstractButton *first = m_searchIn->button(0))
        first->setChecked(true);
}

QComboBox *SearchWindow::dimensionBox() const { return TntComboBox1; }

void SearchWindow::bringUp()
{
    if (!isVisible() && m_mainWindow)
        move(m_mainWindow->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void SearchWindow::search()
{
    const QByteArray dimension = QByteArray::number(TntComboBox1->currentIndex());
    const QByteArray text = searchLoweredText(TntEdit1->text());
    const int mode = m_searchIn->checkedId();
    // Sorted straight from the store's lines: most of a large store may match.
    Q_EMIT recipesFound(m_context.names.sortedLines(m_context.search.matchingLines(text, mode, dimension)),
                        TntEdit1->text());
}

void SearchWindow::authorSearch(const QByteArray &author)
{
    bringUp();
    if (QAbstractButton *first = m_searchIn->button(0))
        first->setChecked(true);
    TntComboBox1->setCurrentIndex(TntComboBox1->count() > 0 ? 0 : -1);
    TntEdit1->setText(QString::fromUtf8(author));
    search();
}

// TntEdit1KeyUp: releasing Enter in the search field searches; other keys only type.
bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TntEdit1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            runReportingErrors(m_context.platform, [this] { search(); });
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Builds a window with a query field, a dimension box, a radio group of places to search and a
 * search button, stacked top to bottom. search reads the three settings and lowers the query. It
 * asks the context's RecipeSearch for matching store lines, has NameCollation sort them, and emits
 * the result with the typed text. The button and a released Enter in the query field both run
 * search under the error report, so a thrown failure becomes a message. authorSearch sets the
 * first place and first dimension before searching.
 */
#include "ui/browse/SearchWindow.h"

#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/SearchLowering.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SearchWindow::SearchWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_queryEdit(new QLineEdit(this)),
      m_dimensionBox(new QComboBox(this)), m_searchInGroup(new QGroupBox(this)),
      m_searchIn(new QButtonGroup(this)), m_searchButton(nullptr)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Search"));
    resize(230, 208);

    m_queryEdit->setObjectName(QStringLiteral("TntEdit1"));
    // The window filters the field's own events, so eventFilter sees its key releases before the
    // field does.
    m_queryEdit->installEventFilter(this);
    m_dimensionBox->setObjectName(QStringLiteral("TntComboBox1"));
    m_dimensionBox->setEditable(false);
    m_searchInGroup->setObjectName(QStringLiteral("TntRadioGroup1"));
    auto *groupLayout = new QVBoxLayout(m_searchInGroup);
    groupLayout->setContentsMargins(8, 4, 8, 4);
    groupLayout->setSpacing(2);

    auto *bottomPanel = new QWidget(this);
    bottomPanel->setObjectName(QStringLiteral("Panel1"));
    auto *bottomLayout = new QHBoxLayout(bottomPanel);
    bottomLayout->setContentsMargins(0, 4, 0, 0);
    m_searchButton = new QPushButton(bottomPanel);
    m_searchButton->setObjectName(QStringLiteral("TntBitBtn1"));
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_searchButton);
    bottomLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(5);
    layout->addWidget(m_queryEdit);
    layout->addWidget(m_dimensionBox);
    // The radio group gets stretch factor 1, so any extra height goes to it and not to the field,
    // box or button row.
    layout->addWidget(m_searchInGroup, 1);
    layout->addWidget(bottomPanel);

    // Starts with English captions. Each later relabel call rebuilds the radio buttons from
    // scratch.
    relabel(QStringLiteral("Search"), QStringLiteral("Search in"),
            {QStringLiteral("Caption"), QStringLiteral("Ingredients"), QStringLiteral("All")});
    // Wraps search so an exception from it becomes a problem message. The clicked signal's checked
    // argument is dropped.
    connect(m_searchButton, &QPushButton::clicked, this,
            reportingErrors(m_context.platform, this, &SearchWindow::search));
}

void SearchWindow::relabel(const QString &buttonCaption, const QString &groupCaption,
                           const QStringList &searchInItems)
{
    m_searchButton->setText(buttonCaption);
    m_searchInGroup->setTitle(groupCaption);
    // Every earlier radio button is taken out and deleted, so the group holds only the new items.
    for (QAbstractButton *button : m_searchIn->buttons()) {
        m_searchIn->removeButton(button);
        delete button;
    }
    for (int i = 0; i < searchInItems.size(); ++i) {
        auto *button = new QRadioButton(searchInItems.at(i), m_searchInGroup);
        // Each button's id is its index in searchInItems, and search passes that id on as the
        // mode. With the English captions, 0 is Caption, 1 Ingredients and 2 All.
        m_searchIn->addButton(button, i);
        m_searchInGroup->layout()->addWidget(button);
    }
    // With an empty list there is no button 0, nothing gets checked, and checkedId gives -1.
    if (QAbstractButton *first = m_searchIn->button(0))
        first->setChecked(true);
}

QComboBox *SearchWindow::dimensionBox() const
{
    return m_dimensionBox;
}

void SearchWindow::bringUp()
{
    // Centring happens only while hidden, so an open window stays where the user moved it. A main
    // window centred at (500, 400) puts this 230×208 window's top-left at (385, 296).
    if (!isVisible() && m_mainWindow)
        move(m_mainWindow->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void SearchWindow::search()
{
    // The dimension is sent as the decimal text of the combo index: index 2 becomes "2", and an
    // empty box gives -1, so "-1".
    const QByteArray dimension = QByteArray::number(m_dimensionBox->currentIndex());
    const QByteArray text = searchLoweredText(m_queryEdit->text());
    const int mode = m_searchIn->checkedId();
    // Sorted straight from the store's lines: most of a large store may match.
    Q_EMIT recipesFound(m_context.names.sortedLines(m_context.search.matchingLines(text, mode, dimension)),
                        m_queryEdit->text());
}

void SearchWindow::authorSearch(const QByteArray &author)
{
    bringUp();
    if (QAbstractButton *first = m_searchIn->button(0))
        first->setChecked(true);
    // Selects the first dimension when the box has any items, otherwise no item (-1).
    m_dimensionBox->setCurrentIndex(m_dimensionBox->count() > 0 ? 0 : -1);
    // The author bytes are decoded as UTF-8 into the field, so the user sees what was searched and
    // can refine it.
    m_queryEdit->setText(QString::fromUtf8(author));
    search();
}

// TntEdit1KeyUp: releasing Enter in the search field searches; other keys only type.
bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_queryEdit && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeated releases are skipped, so holding Enter down searches once, not over and
        // over.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            runReportingErrors(m_context.platform, [this] { search(); });
    }
    // The event is always passed on, so the field still handles every key itself.
    return QWidget::eventFilter(watched, event);
}

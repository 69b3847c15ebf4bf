/*
 * Builds the panel shown while the collection is empty. It holds a large bold heading, an
 * introduction, and a grid of four button-and-text rows: starter recipes, import, restore and the
 * recipe exchange. Each button only re-emits its click as a request signal, and whoever connects
 * to those signals does the work. setLanguage refills every text, so it can run again on each
 * language change. Drag and drop events go to the onDrop callback and are refused when none is set
 * or it returns false.
 */
#include "ui/browse/WelcomePanel.h"

#include "core/common/InterfaceLanguage.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap lets the long texts fit the panel's width. Selectable text lets the user copy them,
// such as the data folder path.
QLabel *wrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

WelcomePanel::WelcomePanel(const QString &dataFolder, const QString &suffix, QWidget *parent)
    : QWidget(parent), m_dataFolder(dataFolder), m_heading(wrappedLabel(this)),
      m_introduction(wrappedLabel(this)), m_starterButton(new QPushButton(this)),
      m_starterText(wrappedLabel(this)), m_importButton(new QPushButton(this)),
      m_importText(wrappedLabel(this)), m_restoreButton(new QPushButton(this)),
      m_restoreText(wrappedLabel(this)), m_exchangeButton(new QPushButton(this)),
      m_exchangeText(wrappedLabel(this))
{
    setObjectName(QStringLiteral("WelcomePanel") + suffix);
    // Fills its background with the palette's Base colour instead of showing the parent through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Drops are enabled on the widget, and offerDrop decides event by event whether one is taken.
    setAcceptDrops(true);
    m_starterButton->setObjectName(QStringLiteral("AddStarterRecipesButton") + suffix);
    m_importButton->setObjectName(QStringLiteral("WelcomeImportButton") + suffix);
    m_restoreButton->setObjectName(QStringLiteral("WelcomeRestoreButton") + suffix);
    m_exchangeButton->setObjectName(QStringLiteral("WelcomeExchangeButton") + suffix);
    QFont headingFont = m_heading->font();
    // The heading is 1.6 times the inherited size, so 10 pt becomes 16 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);

    auto *steps = new QGridLayout;
    steps->setHorizontalSpacing(12);
    steps->setVerticalSpacing(10);
    // The rows appear top to bottom in this order.
    const std::pair<QPushButton *, QLabel *> rows[] = {{m_starterButton, m_starterText},
                                                       {m_importButton, m_importText},
                                                       {m_restoreButton, m_restoreText},
                                                       {m_exchangeButton, m_exchangeText}};
    int row = 0;
    for (const auto &[button, text] : rows) {
        // The button sits at the top of its row, level with the first line of a text that wraps
        // onto several lines.
        steps->addWidget(button, row, 0, Qt::AlignTop);
        steps->addWidget(text, row, 1);
        ++row;
    }
    // The text column takes all extra width, and the button column stays as wide as its widest
    // button.
    steps->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(m_heading);
    layout->addWidget(m_introduction);
    layout->addLayout(steps);
    // The stretch keeps the content at the top when the panel is taller than it needs.
    layout->addStretch(1);

    connect(m_starterButton, &QPushButton::clicked, this, &WelcomePanel::starterRecipesRequested);
    connect(m_importButton, &QPushButton::clicked, this, &WelcomePanel::importRequested);
    connect(m_restoreButton, &QPushButton::clicked, this, &WelcomePanel::restoreRequested);
    connect(m_exchangeButton, &QPushButton::clicked, this, &WelcomePanel::exchangeRequested);
    // Stays English until the owner calls setLanguage, and the exchange row stays hidden until
    // setExchangeSet(true).
    setLanguage(Language::English);
    setExchangeSet(false);
}

void WelcomePanel::setLanguage(Language language)
{
    // Every text is looked up under the context "WelcomePanel" in the chosen language.
    const MessagesIn messages(language);
    m_heading->setText(messages.translate("WelcomePanel", "Welcome to Saffin"));
    m_introduction->setText(
        messages.translate("WelcomePanel", "Your cookbook is still empty. This is how recipes get in:"));
    m_starterButton->setText(messages.translate("WelcomePanel", "Add the starter recipes"));
    m_starterText->setText(messages.translate(
        "WelcomePanel", "About forty everyday recipes, half in English and half in German, to try "
                        "everything out with. They are your own recipes: change or delete any of them."));
    m_importButton->setText(messages.translate("WelcomePanel", "Import a recipe… (Ctrl+I)"));
    m_importText->setText(messages.translate(
        "WelcomePanel", "From a web address, a saved web page or another program's file (schema.org JSON, "
                        "MealMaster, Paprika, Cooklang). Or drop a page or a file here."));
    m_restoreButton->setText(messages.translate("WelcomePanel", "Restore a backup…"));
    m_restoreText->setText(
        messages
            .translate("WelcomePanel",
                       "Bring a collection from another computer: choose a backup made with "
                       "\"Back up\". Coming from Windows? Close Saffin and copy the old program folder's "
                       "data files (RezList.dat, Rezepte.dat and the others) into %1.")
            .arg(QDir::toNativeSeparators(m_dataFolder)));
    m_exchangeButton->setText(messages.translate("WelcomePanel", "Check the recipe exchange"));
    m_exchangeText->setText(
        messages.translate("WelcomePanel", "Fetch the list of recipes your recipe exchange offers."));
}

void WelcomePanel::setExchangeSet(bool set)
{
    // The button and its description are hidden or shown together.
    m_exchangeButton->setVisible(set);
    m_exchangeText->setVisible(set);
}

void WelcomePanel::offerDrop(QEvent &event)
{
    // An ignored event tells Qt the panel does not take the drag. On drag enter, that refuses the
    // drop.
    if (!onDrop || !onDrop(event))
        event.ignore();
}

void WelcomePanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Enter, move and drop all reach the same callback, which can tell them apart by the event's
    // type.
    offerDrop(*event);
}

void WelcomePanel::dragMoveEvent(QDragMoveEvent *event)
{
    offerDrop(*event);
}

void WelcomePanel::dropEvent(QDropEvent *event)
{
    offerDrop(*event);
}

#include "ui/main/DeskKeys.h"

#include "ui/about/AboutTab.h"
#include "ui/main/FocusFrameStyle.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Mnemonics.h"
#include "ui/browse/SearchWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>

#include <functional>

namespace {

constexpr int kCatalogueTab = 0;
constexpr int kOwnTab = 1;

void onKey(QWidget &window, const QKeySequence &key, std::function<void()> action)
{
    auto *shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

template <typename T> T *named(const QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

void click(const QWidget &parent, const char *buttonName)
{
    if (auto *button = named<QAbstractButton>(parent, buttonName); button && button->isEnabled())
        button->click();
}

// The button of the recipe tab in front: the first name on "Rezepte", the second on "Eigene Rezepte".
void clickOnRecipeTab(MainWindow &main, const char *catalogueButton, const char *ownButton)
{
    const int tab = main.pageControl()->currentIndex();
    if (tab == kCatalogueTab || tab == kOwnTab)
        click(main, tab == kCatalogueTab ? catalogueButton : ownButton);
}

QWidget *editorPage(const MainWindow &main)
{
    return named<QWidget>(main, "TntTabSheet5");
}

void showEditor(MainWindow &main)
{
    if (QWidget *editor = editorPage(main))
        main.pageControl()->setCurrentWidget(editor);
}

// Adds the key to a control's tool tip as it is shown, in the interface language, so the tool tip
// the control holds stays what the language file says.
class KeyInToolTip : public QObject {
public:
    KeyInToolTip(QWidget *control, const MainWindow &main, std::function<QKeySequence(QPoint)> keyAt)
        : QObject(control), m_main(main), m_keyAt(std::move(keyAt))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QKeySequence key = m_keyAt(help->pos());
        if (key.isEmpty())
            return false;
        QString keyText = key.toString(QKeySequence::NativeText);
        if (m_main.aboutTab()->languageBox()->currentText() == QLatin1String("German"))
            keyText.replace(QLatin1String("Ctrl+"), QLatin1String("Strg+"))
                .replace(QLatin1String("Del"), QLatin1String("Entf"));
        const QString hint = control->toolTip();
        QToolTip::showText(
            help->globalPos(),
            hint.isEmpty() ? keyText : hint + QStringLiteral(" (") + keyText + QLatin1Char(')'), control);
        return true;
    }

private:
    const MainWindow &m_main;
    std::function<QKeySequence(QPoint)> m_keyAt;
};

void showKeyOn(const MainWindow &main, const char *controlName, const QKeySequence &key)
{
    if (auto *control = named<QWidget>(main, controlName))
        new KeyInToolTip(control, main, [key](QPoint) { return key; });
}

// The keys of the tool-bar buttons, the editor's buttons and the tabs they bring up, in their tool tips;
// the popup menus name the print key beside their print entry.
void showKeys(MainWindow &main)
{
    const std::pair<const char *, QKeySequence> keys[] = {
        {"TntToolButton1", QKeySequence::Find},
        {"TntToolButton6", QKeySequence::Find},
        {"TntToolButton52", QKeySequence::Print},
        {"TntToolButton10", QKeySequence::Print},
        {"ExportButton1", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"ExportButton2", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"TntToolButton45", QKeySequence(Qt::Key_Delete)},
        {"TntToolButton14", QKeySequence(Qt::Key_Delete)},
        {"TntBitBtn1", QKeySequence::Save},
        {"ImportButton", QKeySequence(Qt::CTRL | Qt::Key_I)},
    };
    for (const auto &[name, key] : keys)
        showKeyOn(main, name, key);
    QTabWidget *pages = main.pageControl();
    QWidget *editor = editorPage(main);
    QWidget *about = main.aboutTab();
    new KeyInToolTip(pages->tabBar(), main, [pages, editor, about](QPoint at) {
        const QWidget *page = pages->widget(pages->tabBar()->tabAt(at));
        return page == editor  ? QKeySequence(QKeySequence::New)
               : page == about ? QKeySequence(Qt::Key_F1)
                               : QKeySequence();
    });
    for (const char *entry : {"Drucken1", "Drucken2"})
        if (auto *action = main.findChild<QAction *>(QLatin1String(entry))) {
            action->setShortcut(QKeySequence::Print);
            action->setShortcutContext(
                Qt::WidgetShortcut); // the main window's key prints; this only names it
            action->setShortcutVisibleInContextMenu(true);
        }
}

// Where a tab's controls were made in another order than they are read, Tab follows the reading:
// the tool bar above a page's list or field comes first, the language box above the update buttons,
// the editor's fields before its picture tools.
void orderTabsAsRead(const QTabWidget &pages)
{
    const std::pair<const char *, QList<const char *>> chains[] = {
        {"TntTabSheet4", {"TntToolButton11", "MergeButton", "TntMemo3"}},
        // The fields in the order a recipe is written, then what is done with it.
        {"TntTabSheet5",
         {"TntEdit1", "TntEdit2", "TntComboBox2", "TntCheckListBox3", "TntComboBox3", "TntMemo1", "TntMemo2",
          "TntToolButton23", "TntToolButton12", "ImportButton", "TntBitBtn1", "CancelRecipeButton"}},
        {"TntTabSheet3", {"TntToolButton20", "TB76", "UploadExchangeNoticeButton", "TntCheckListBox2"}},
        {"TntTabSheet7",
         {"TntCheckListBox5", "TntComboBox6", "TntBitBtn3", "BitBtn1", "TntBitBtn2", "ExchangeAddressEdit",
          "ExchangeAddressButton", "UpdateExchangeNoticeButton", "TntListView1"}},
    };
    for (const auto &[pageName, names] : chains) {
        auto *page = named<QWidget>(pages, pageName);
        QWidget *previous = nullptr;
        for (const char *name : names) {
            auto *control = page ? named<QWidget>(*page, name) : nullptr;
            if (previous && control)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

} // namespace

void installDeskKeys(MainWindow &main, SearchWindow &search, const QList<QWidget *> &sideWindows)
{
    onKey(main, QKeySequence::Find, [&search] {
        search.bringUp();
        if (auto *field = named<QLineEdit>(search, "TntEdit1")) {
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();
        }
    });
    onKey(main, QKeySequence::New, [&main] {
        showEditor(main);
        if (auto *name = named<QLineEdit>(*editorPage(main), "TntEdit1"))
            name->setFocus(Qt::ShortcutFocusReason);
    });
    onKey(main, QKeySequence::Save, [&main] {
        if (main.pageControl()->currentWidget() == editorPage(main))
            click(*editorPage(main), "TntBitBtn1");
    });
    onKey(main, QKeySequence::Print,
          [&main] { clickOnRecipeTab(main, "TntToolButton52", "TntToolButton10"); });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_E),
          [&main] { clickOnRecipeTab(main, "ExportButton1", "ExportButton2"); });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_I), [&main] {
        showEditor(main);
        click(main, "ImportButton");
    });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_Q), [&main] { main.close(); });
    // The tabs change from every control, also from those that take Page Up and Down themselves.
    QTabWidget *pages = main.pageControl();
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_PageDown),
          [pages] { pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count()); });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_PageUp),
          [pages] { pages->setCurrentIndex((pages->currentIndex() + pages->count() - 1) % pages->count()); });
    onKey(main, QKeySequence(Qt::Key_F1), [&main] { main.pageControl()->setCurrentWidget(main.aboutTab()); });

    for (QWidget *window : QList<QWidget *>{&search} + sideWindows)
        onKey(*window, QKeySequence(Qt::Key_Escape), [window] { window->close(); });

    showKeys(main);

    for (QPlainTextEdit *field : main.findChildren<QPlainTextEdit *>())
        field->setTabChangesFocus(true);
    for (QTextEdit *field : main.findChildren<QTextEdit *>())
        field->setTabChangesFocus(true);
    orderTabsAsRead(*main.pageControl());
    for (QWidget *window : QList<QWidget *>{&main, &search} + sideWindows)
        FocusFrameStyle::applyToToolButtons(*window);
    installMnemonics(*main.pageControl(), *main.aboutTab()->languageBox());
}

/*
 * Wires the main window's keyboard shortcuts onto QShortcut objects that belong to their windows.
 * Buttons and fields are looked up by object name each time a key is pressed, so no widget
 * pointers are kept. Recipe-tab keys press whichever of two buttons belongs to the tab in front,
 * and editor keys first bring the editor page forward. Side windows get Esc to close them.
 * Multi-line fields in the main window pass Tab on to the next field.
 */
#include "app/DeskKeys.h"

#include "about/AboutTab.h"
#include "app/Dizevadi.h"
#include "browse/Search.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

namespace {

constexpr int kCatalogueTab = 0;
constexpr int kOwnTab = 1;

// The shortcut is a child of the window, so Qt deletes it with the window. WindowShortcut makes it
// fire only while that window is active.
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

// If no button of that name is found, or it is disabled, the key does nothing.
void click(const QWidget &parent, const char *buttonName)
{
    if (auto *button = named<QAbstractButton>(parent, buttonName); button && button->isEnabled())
        button->click();
}

// The button of the recipe tab in front: the first name on "Rezepte", the second on "Eigene Rezepte".
void clickOnRecipeTab(TForm1 &main, const char *catalogueButton, const char *ownButton)
{
    // Only indices 0 and 1 are recipe tabs; on any other tab the key does nothing.
    const int tab = main.pageControl()->currentIndex();
    if (tab == kCatalogueTab || tab == kOwnTab)
        click(main, tab == kCatalogueTab ? catalogueButton : ownButton);
}

QWidget *editorPage(const TForm1 &main)
{
    return named<QWidget>(main, "TntTabSheet5");
}

void showEditor(TForm1 &main)
{
    if (QWidget *editor = editorPage(main))
        main.pageControl()->setCurrentWidget(editor);
}

} // namespace

void installDeskKeys(TForm1 &main, TForm2 &search, const QList<QWidget *> &sideWindows)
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
    onKey(main, QKeySequence(Qt::Key_F1), [&main] { main.pageControl()->setCurrentWidget(main.aboutTab()); });

    // The search window is put in front of the side windows so it gets Esc as well. Each lambda
    // captures its own window pointer.
    for (QWidget *window : QList<QWidget *>{&search} + sideWindows)
        onKey(*window, QKeySequence(Qt::Key_Escape), [window] { window->close(); });

    // The fields are collected once, at install time, so a multi-line field created later still
    // types a tab.
    for (QPlainTextEdit *field : main.findChildren<QPlainTextEdit *>())
        field->setTabChangesFocus(true);
    for (QTextEdit *field : main.findChildren<QTextEdit *>())
        field->setTabChangesFocus(true);
}

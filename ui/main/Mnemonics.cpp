#include "ui/main/Mnemonics.h"

#include "ui/main/MnemonicStyle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

namespace {

bool isMnemonicLetter(QChar c)
{
    const QChar upper = c.toUpper();
    return upper >= u'A' && upper <= u'Z';
}

int firstFreeLetter(const QString &caption, const QString &taken, bool wordStartsOnly)
{
    for (int i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
        if (isMnemonicLetter(caption.at(i)) && (wordStart || !wordStartsOnly) &&
            !taken.contains(caption.at(i).toUpper()))
            return i;
    }
    return -1;
}

// The caption a control shows, when it is painted as plain text; an icon-only tool button has none.
QString shownCaption(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        return label->buddy() && plain ? label->text() : QString();
    }
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    const auto *tool = qobject_cast<const QToolButton *>(&control);
    if (!button || (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return {};
    return button->text();
}

// What the letter does: a button is pressed, a label's field is focused, as Qt's own mnemonics do.
void act(QWidget &control)
{
    if (!control.isVisible() || !control.isEnabled())
        return;
    if (auto *label = qobject_cast<QLabel *>(&control)) {
        if (QWidget *field = label->buddy())
            field->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    auto &button = static_cast<QAbstractButton &>(control);
    if (button.focusPolicy() & Qt::TabFocus)
        button.setFocus(Qt::ShortcutFocusReason);
    button.click();
}

// The letters of one tab; chosen again when the tab is shown with other captions or controls.
class TabMnemonics : public QObject {
public:
    explicit TabMnemonics(QWidget &page) : QObject(&page), m_page(page)
    {
        page.installEventFilter(this);
        refresh();
    }

    void refresh()
    {
        QList<QWidget *> controls;
        QStringList captions;
        for (QWidget *control : m_page.findChildren<QWidget *>())
            if (const QString caption = shownCaption(*control);
                !caption.isEmpty() && control->isVisibleTo(&m_page)) {
                controls << control;
                captions << caption;
            }
        const QList<QPointer<QWidget>> current(controls.begin(), controls.end());
        if (current == m_controls && captions == m_captions)
            return;
        // A control hidden since keeps no letter another control may take now.
        for (QWidget *gone : std::as_const(m_controls))
            if (gone && !controls.contains(gone))
                MnemonicStyle::mark(*gone, QString(), -1);
        m_controls = current;
        m_captions = captions;
        qDeleteAll(m_shortcuts);
        m_shortcuts.clear();
        const QList<int> positions = pickMnemonics(captions);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget *control = controls.at(i);
            MnemonicStyle::mark(*control, captions.at(i), positions.at(i));
            if (positions.at(i) < 0)
                continue;
            const QChar letter = captions.at(i).at(positions.at(i)).toUpper();
            auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(letter.unicode())), &m_page);
            // Only the tab in front answers: a hidden page's shortcuts are never active.
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, control, [control] { act(*control); });
            m_shortcuts << shortcut;
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            refresh();
        return false;
    }

private:
    QWidget &m_page;
    QList<QPointer<QWidget>> m_controls;
    QStringList m_captions;
    QList<QShortcut *> m_shortcuts;
};

} // namespace

QList<int> pickMnemonics(const QStringList &captions)
{
    QString taken;
    QList<int> positions;
    for (const QString &caption : captions) {
        int position = -1;
        // A caption with its own '&' is left to Qt, which already makes it a mnemonic.
        if (!caption.contains(u'&')) {
            position = firstFreeLetter(caption, taken, true);
            if (position < 0)
                position = firstFreeLetter(caption, taken, false);
        }
        if (position >= 0)
            taken += caption.at(position).toUpper();
        positions << position;
    }
    return positions;
}

void installMnemonics(QTabWidget &pages, QComboBox &languageBox,
                      const QList<std::pair<QLabel *, QWidget *>> &labelFields)
{
    for (const auto &[label, field] : labelFields)
        label->setBuddy(field);
    QList<QPointer<TabMnemonics>> tabs;
    for (int i = 0; i < pages.count(); ++i)
        tabs << new TabMnemonics(*pages.widget(i));
    // Runs after the language is applied, which was wired to the box before.
    QObject::connect(&languageBox, &QComboBox::activated, &pages, [tabs] {
        for (TabMnemonics *tab : tabs)
            if (tab)
                tab->refresh();
    });
}

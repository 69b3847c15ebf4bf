/*
 * Asks for one line of text in a fixed-size modal dialog and hands back what was typed. The
 * constructor places the prompt, the field and the two buttons by hand. It turns dialog units into
 * pixels with mulDiv: a quarter of the font's average letter width across, an eighth of its height
 * down. Each control sits a fixed gap below the bottom edge of the one above it. Every caption and
 * value going in, and the text coming out, passes through narrow. QueryText builds the dialog,
 * runs it through the caller's runner and writes the field back into value only when the dialog
 * was accepted.
 */
#include "ui/folders/QueryTextDialog.h"

#include "core/common/TextEncoding.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace {

QString narrow(const QString &text)
{
    // Converting to the 8-bit code page and back drops what that code page cannot represent, so
    // what the controls show and return matches the narrow form.
    return fromAnsi(toAnsi(text));
}

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits, so a large a * b cannot overflow int before the division;
    // c must not be zero.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Adding or subtracting half of c before the truncating division rounds to the nearest value:
    // mulDiv(9, 1, 2) gives (9 + 1) / 2 = 5, and a product of -9 gives (-9 - 1) / 2 = -5.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The font's average letter width and its height, the units the layout is given in.
QSize averageCharSize(const QFont &font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    // The advance of all 52 letters divided by 52 is the average width, truncated; an advance of
    // 312 pixels gives 6.
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

} // namespace

QueryTextDialog::QueryTextDialog(const QString &caption, const QString &prompt, const QString &cancelCaption,
                                 const QString &value, const QString &confirmCaption)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_prompt(new QLabel(this)),
      m_edit(new QLineEdit(this)), m_okButton(new QPushButton(this)), m_cancelButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("QueryTextDialog"));
    m_prompt->setObjectName(QStringLiteral("Prompt"));
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_okButton->setObjectName(QStringLiteral("OkButton"));
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    setFont(QApplication::font());
    setWindowTitle(narrow(caption));

    // cx and cy are the base units; a horizontal dialog unit is cx / 4 and a vertical one cy / 8,
    // which is why the calls below divide by 4 or 8.
    const QSize units = averageCharSize(font());
    const int cx = units.width(), cy = units.height();
    const int left = mulDiv(8, cx, 4);
    // With cx = 6, the field starts mulDiv(8, 6, 4) = 12 pixels from the left and is mulDiv(164,
    // 6, 4) = 246 pixels wide.
    const int fieldWidth = mulDiv(164, cx, 4);

    m_prompt->setWordWrap(true);
    m_prompt->setContentsMargins(0, 0, 0, 0);
    m_prompt->setText(narrow(prompt));
    // The prompt is wrapped at the field's width against a practically unbounded height, so a long
    // prompt grows downwards and pushes every later control down with it.
    const QRect needed = QFontMetrics(font()).boundingRect(QRect(0, 0, fieldWidth, 100000), Qt::TextWordWrap,
                                                           m_prompt->text());
    // The width is capped at the field's width, since an unbreakable word can measure wider than
    // the wrap width.
    m_prompt->setGeometry(left, mulDiv(8, cy, 8), std::min(needed.width(), fieldWidth), needed.height());

    // Lifts QLineEdit's default limit of 32767 characters, so a longer value is shown in full.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    m_edit->setText(narrow(value));
    m_edit->selectAll();
    // QRect::bottom is the last row inside the rect, so bottom() + 1 is the first free row and the
    // field starts 5 pixels below the prompt.
    m_edit->setGeometry(left, m_prompt->geometry().bottom() + 1 + 5, fieldWidth, m_edit->sizeHint().height());

    const int buttonTop = m_edit->geometry().bottom() + 1 + 15;
    const QSize buttonSize(mulDiv(50, cx, 4), mulDiv(14, cy, 8));
    m_okButton->setText(narrow(confirmCaption));
    // Enter presses the confirm button.
    m_okButton->setDefault(true);
    m_okButton->setGeometry(QRect(QPoint(mulDiv(38, cx, 4), buttonTop), buttonSize));
    m_cancelButton->setText(narrow(cancelCaption));
    // Without auto-default, focus on Cancel does not take the Enter key away from the confirm
    // button.
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(QRect(QPoint(mulDiv(92, cx, 4), buttonTop), buttonSize));
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The width is 180 horizontal units; the height ends 13 pixels below the buttons, so it
    // follows the prompt's measured height.
    setFixedSize(mulDiv(180, cx, 4), m_cancelButton->geometry().bottom() + 1 + 13);
    // Centred on the primary screen's available area; with no primary screen the dialog keeps its
    // default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus starts in the field with its text selected, so typing replaces the value at once.
    m_edit->setFocus();
}

QString QueryTextDialog::enteredText() const
{
    return narrow(m_edit->text());
}

// runModal's result is compared with QDialog::Accepted; any other result leaves value untouched
// and gives false.
bool QueryText(const std::function<int(QDialog &)> &runModal, const QString &caption, const QString &prompt,
               const QString &cancelCaption, QString &value, const QString &confirmCaption)
{
    QueryTextDialog dialog(caption, prompt, cancelCaption, value, confirmCaption);
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    // Read after the runner returns and while the dialog still exists.
    value = dialog.enteredText();
    return true;
}

/*
 * A separate top-level window that shows one HTML page in the platform's view beside a narrow
 * vertical toolbar with a print button. showPage loads a file and brings the window to the front,
 * centring it only when it was hidden. The print button opens the view's print preview and then
 * hides the window, or reports the error and keeps the window open.
 */
#include "ui/print/PrintWindow.h"
#include "ui/common/ErrorReport.h"

#include "core/common/Error.h"
#include "ui/common/AppContext.h"
#include "ui/common/HtmlView.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

PrintWindow::PrintWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Print"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(10);
    setFont(windowFont);
    resize(647, 421);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_view = context.platform.createHtmlView(this, QStringLiteral("EmbeddedWB1"));
    layout->addWidget(m_view->widget(), 1);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("TntToolBar3"));
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setFixedWidth(44);
    m_toolBar->setMovable(false);
    m_printButton = new QToolButton(m_toolBar);
    m_printButton->setObjectName(QStringLiteral("TntToolButton11"));
    m_printButton->setFixedSize(41, 31);
    m_printButton->setIcon(themeIcon(ThemeIcon::Print));
    m_printButton->setIconSize(QSize(24, 24));
    m_printButton->setToolTip(QStringLiteral("Print"));
    m_toolBar->addWidget(m_printButton);
    layout->addWidget(m_toolBar);

    connect(m_printButton, &QToolButton::clicked, this, &PrintWindow::showPrintPreview);
}

void PrintWindow::showPage(const QString &path)
{
    m_view->navigateToFile(path);
    // Centring only a hidden window keeps the place the user moved it to while it stays open.
    if (!isVisible())
        centreOnMainWindow();
    show();
    raise();
    activateWindow();
}

void PrintWindow::showPrintPreview()
{
    // A failed preview is reported and the window stays, so the user can try again.
    try {
        m_view->printPreview();
        hide();
    } catch (const Error &error) {
        tellProblem(m_context.platform, error.text());
    } catch (const std::exception &error) {
        tellProblem(m_context.platform, QString::fromLocal8Bit(error.what()));
    }
}

void PrintWindow::centreOnMainWindow()
{
    QRect area;
    // The main window is found by its object name among the top-level widgets; with several
    // matches the last one wins.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("TForm1"))
            area = window->frameGeometry();
    // Without that window the primary screen's free area is used; with no screen either, the empty
    // rectangle's centre is used.
    if (area.isEmpty())
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

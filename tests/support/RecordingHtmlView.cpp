/*
 * Stands in for a web view by recording its calls. navigations keeps every non-blank address;
 * history also drops its last entry on goBack, so current() follows Back the way a browser's
 * history does.
 */
#include "tests/support/RecordingHtmlView.h"

#include "core/common/Error.h"

#include <QWidget>

RecordingHtmlView::RecordingHtmlView(QWidget *parent, const QString &objectName)
    : m_widget(new QWidget(parent))
{
    m_widget->setObjectName(objectName);
}

QWidget *RecordingHtmlView::widget()
{
    return m_widget;
}

void RecordingHtmlView::navigate(const QString &urlOrPath)
{
    // Blank or whitespace-only addresses go into neither list.
    if (urlOrPath.trimmed().isEmpty())
        return;
    navigations.append(urlOrPath);
    history.append(urlOrPath);
}

void RecordingHtmlView::navigateToFile(const QString &path)
{
    navigate(path);
}

void RecordingHtmlView::goBack()
{
    // At least two entries are needed, because dropping the only page would leave nothing to show.
    if (history.size() < 2)
        throw Error(QStringLiteral("There is no earlier page."));
    history.removeLast();
}

void RecordingHtmlView::printPreview()
{
    ++previews;
}

#pragma once

#include "ui/common/HtmlView.h"

#include <QStringList>

class QWidget;

// Stands in for the WebEngine view: remembers what it was asked and shows nothing.
class RecordingHtmlView : public HtmlView {
public:
    RecordingHtmlView(QWidget *parent, const QString &objectName);

    QWidget *widget() override;
    void navigate(const QString &urlOrPath) override;
    void navigateToFile(const QString &path) override;
    void goBack() override; // throws when there is no earlier page, like the real view
    void printPreview() override;

    QStringList navigations; // every address given, in order (blank ones left out)
    QStringList history;     // pages as the view would hold them
    int previews = 0;
    QString current() const { return history.isEmpty() ? QString() : history.last(); }

private:
    QWidget *m_widget;
};

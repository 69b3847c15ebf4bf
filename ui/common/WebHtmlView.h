#pragma once

#include "ui/common/HtmlView.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWebEngineView;

// The HTML view on Qt WebEngine.
class WebHtmlView : public HtmlView {
public:
    // Recipe pages are generated from untrusted recipe text, so they get a locked-down page;
    // web pages (the community view) get an ordinary one.
    enum class Content { LocalPages, WebPages };

    WebHtmlView(QWidget *parent, const QString &objectName, Content content,
                std::function<int(QDialog &)> execModal);
    ~WebHtmlView() override;

    QWidget *widget() override;
    void navigate(const QString &urlOrPath) override;
    void navigateToFile(const QString &path) override;
    void goBack() override;
    void printPreview() override;

    static QUrl urlFor(const QString &urlOrPath); // invalid for a blank text

    // Every view asked for an address before it had a page gets its page now and starts loading.
    // The start-up does this in the splash pause, where making the pages costs the user nothing.
    static void loadWaitingPages();

private:
    // Starting the web engine takes long, so a view gets its page only when first shown or used,
    // or when the waiting pages are loaded; an address asked for until then waits for it.
    void ensurePage();
    void load(const QUrl &url);
    void lockDown();
    // Recipe pages are written black on white; on screen they take the palette's base and text, as
    // the window around them does, while the bytes of the page and its print stay as they are.
    void followPalette();
    void waitUntilLoaded();
    void printInto(QPrinter *printer);

    QWebEngineView *m_view;
    Content m_content;
    bool m_hasPage = false;
    QUrl m_waitingUrl;
    QMetaObject::Connection m_widgetGone;
    std::function<int(QDialog &)> m_execModal;
    std::function<void(const QUrl &)> m_pageFolderChanged;
    // Set from a navigation request until its load has ended; shared with the view's signal handler.
    std::shared_ptr<bool> m_loadPending = std::make_shared<bool>(false);
    bool m_printing = false;
};

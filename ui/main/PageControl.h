#pragma once

#include <QTabBar>
#include <QTabWidget>

// Tabs with the picture above the caption, so the ten tabs of the main window sit side by side in
// its width. The bar never scrolls: when the captions need more room than there is, the widest
// tabs give way and their captions are elided, while the others keep theirs whole.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget *parent = nullptr);

    // The room for the bar changed: lay the tabs out for it again.
    void remeasure();

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int naturalWidth(int index) const;
    int widthLimit() const;
};

// The main window's page control, with the tab bar above.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PageTabBar *m_tabBar;
};

#pragma once

#include <QWidget>

struct AppContext;
class QFrame;
class QLabel;
class QPushButton;
class TextPanel;

// The info window: logo, name and version, scrolling credits. Closing only hides it.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit InfoWindow(AppContext &context, QWidget *parent = nullptr);

    void openMakerHomePage();

    TextPanel *textPanel() const { return TextPanel1; }

protected:
    void keyPressEvent(QKeyEvent *event) override; // Enter: the default button
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The designed grey and white on a light scheme, the palette's own colours on a dark one.
    void setUpColours();

    AppContext &m_context;
    QFrame *Panel1;
    QLabel *Image1;
    QLabel *Label5;
    TextPanel *TextPanel1;
    QPushButton *BitBtn1;
    QLabel *Label2;
    bool m_settingColours = false;
};

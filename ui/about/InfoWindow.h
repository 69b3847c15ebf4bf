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

    TextPanel *textPanel() const { return m_textPanel; }

protected:
    void keyPressEvent(QKeyEvent *event) override; // Enter: the default button
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The designed grey and white on a light scheme, the palette's own colours on a dark one.
    void setUpColours();

    AppContext &m_context;
    QFrame *m_logoPanel;
    QLabel *m_logo;
    QLabel *m_versionLabel;
    TextPanel *m_textPanel;
    QPushButton *m_okButton;
    QLabel *m_homePageLabel;
    bool m_settingColours = false;
};

#pragma once

#include <QWidget>

class QLabel;

// The splash window: the logo alone, without border, centred on the screen.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

protected:
    void showEvent(QShowEvent *event) override; // FormShow: the client area takes the picture's size

private:
    QLabel *m_picture;
};

#pragma once

#include "core/common/Language.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The small window shown while the collection is served: the address to open, as text and as a QR
// code, and how to stop. Closing it stops serving.
class ServeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ServeWindow(QWidget *parent = nullptr);

    void showAddress(const QString &address); // "http://HOST:PORT/?key=KEY"
    void setWordsLanguage(Language language);

Q_SIGNALS:
    void newKeyRequested(); // ServeNewKeyButton
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_intro;
    QLabel *m_address;
    QLabel *m_code;
    QLabel *m_stopHint;
    QPushButton *m_newKey;
};

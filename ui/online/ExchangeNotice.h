#pragma once

#include "core/common/Language.h"

#include <QFrame>

class ExchangeStatus;
class QLabel;
class QPushButton;

// The online tabs' word when there is no exchange to talk to: none is set, or the one set did
// not answer. It offers the setting; while the exchange answers it is hidden.
class ExchangeNotice : public QFrame {
    Q_OBJECT
public:
    // name: the notice's object name; its button is name + "Button".
    ExchangeNotice(ExchangeStatus &status, const QString &name, QWidget *parent = nullptr);
    QPushButton *button() const { return m_button; } // the one that asks for the address

    void setLanguage(Language language);

Q_SIGNALS:
    void settingRequested(); // the user wants to set the exchange's address

private:
    void showState();

    ExchangeStatus &m_status;
    Language m_language = Language::English;
    QLabel *m_text;
    QPushButton *m_button;
};

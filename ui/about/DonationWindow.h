/*
 * Declares the donation window. It keeps the program context to reach the platform's openUrl and
 * creates its text field and three buttons as child widgets.
 */
#pragma once

#include <QWidget>

struct AppContext;
class QPlainTextEdit;
class QPushButton;

// The donation window. Closing only hides it.
class DonationWindow : public QWidget {
    Q_OBJECT
public:
    explicit DonationWindow(AppContext &context, QWidget *parent = nullptr);

    void openDonationPage();
    void openWishList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    QPlainTextEdit *m_message;
    QWidget *m_buttonPanel;
    QPushButton *m_payPalButton;
    QPushButton *m_wishListButton;
    QPushButton *m_closeButton;
};

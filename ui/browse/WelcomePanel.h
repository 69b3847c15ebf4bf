#pragma once

#include "core/common/Language.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// What a recipe tab shows in place of its page while the collection holds no recipe: how recipes
// get in, each way a button. The tab's suffix ("1", "2") keeps the names unique in the window.
class WelcomePanel : public QWidget {
    Q_OBJECT
public:
    WelcomePanel(const QString &dataFolder, const QString &suffix, QWidget *parent = nullptr);

    void setLanguage(Language language);
    void setExchangeSet(bool set); // the exchange's button only where there is an exchange to ask

    // A page or file dropped here; true when the drop names something to import.
    std::function<bool(QEvent &)> onDrop;

Q_SIGNALS:
    void starterRecipesRequested();
    void importRequested();
    void restoreRequested();
    void exchangeRequested();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void offerDrop(QEvent &event);

    QString m_dataFolder;
    QLabel *m_heading;
    QLabel *m_introduction;
    QPushButton *m_starterButton;
    QLabel *m_starterText;
    QPushButton *m_importButton;
    QLabel *m_importText;
    QPushButton *m_restoreButton;
    QLabel *m_restoreText;
    QPushButton *m_exchangeButton;
    QLabel *m_exchangeText;
};

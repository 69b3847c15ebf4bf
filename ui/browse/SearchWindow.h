#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

struct AppContext;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The search dialog: finds recipes by name, author and texts; fills the "Rezepte" list.
// It is a window of its own that never blocks the main window; closing it only hides it.
class SearchWindow : public QWidget {
    Q_OBJECT
public:
    explicit SearchWindow(AppContext &context, QWidget *parent = nullptr);

    // Labels the button and refills the search-in group (item 0 selected).
    void relabel(const QString &buttonCaption, const QString &groupCaption, const QStringList &searchInItems);
    QComboBox *dimensionBox() const;
    QLineEdit *queryEdit() const { return m_queryEdit; } // what is searched for

    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    void bringUp(); // shown centred on the main window, or brought to the front when open

    void search(); // search with the current settings
    // More recipes of an author (UTF-8): all dimensions, name and author only.
    void authorSearch(const QByteArray &author);

Q_SIGNALS:
    // The new content of the "Rezepte" list, in order, and the text searched for.
    void recipesFound(const QList<QByteArray> &names, const QString &query);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    QPointer<QWidget> m_mainWindow;
    QLineEdit *m_queryEdit;
    QComboBox *m_dimensionBox;
    QGroupBox *m_searchInGroup;
    QButtonGroup *m_searchIn;
    QPushButton *m_searchButton;
};

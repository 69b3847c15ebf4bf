#pragma once

#include "core/kitchen/Language.h"

#include <QByteArrayView>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

struct AppContext;
struct ImportBatch;
struct ImportContext;
struct NewRecipe;
struct PreparedRecipe;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;

// The "Neues Rezept" tab: writing own recipes, or changing stored ones, and saving them.
class EditorTab : public QWidget {
    Q_OBJECT
public:
    explicit EditorTab(AppContext &context, QWidget *parent = nullptr);

    void TntComboBox2Change();   // refill the value list, all unmarked
    void TntEdit1Change();       // Save is possible for a name, or an empty name no recipe has yet
    void TntToolButton23Click(); // choose a picture
    void TntToolButton12Click(); // remove the picture
    void TntBitBtn1Click();      // Save
    void ImportButtonClick();    // import from an address or a file the user gives

    // Reads the recipes of a web address, file or folder: one fills the fields as a new recipe for
    // the user to check and save; several are added to the store at once after one question.
    void importFrom(const QString &source);

    void setWordsLanguage(Language language); // the words of the import controls

    // Fills every control from the stored recipe and locks name and author until the next Save.
    // False when no record has the name; then nothing changes.
    bool loadRecipe(QByteArrayView name);

    bool hasPicture() const { return EditorHasPicture; }
    const QImage &picture() const { return m_picture; }

    // The fields hold a recipe that differs from the one loaded, imported or saved last; an
    // empty form never does.
    bool hasUnsavedWork() const;
    // Asked before the window closes: with unsaved work the user saves, discards or cancels.
    // True when the window may close.
    bool confirmClose();

Q_SIGNALS:
    void recipesChanged(); // the store changed: the recipe lists must be refreshed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What Save would store, as the fields hold it.
    struct Content {
        QString name, author, ingredients, preparation;
        int dimension = -1;
        QList<bool> marks;
        QString language; // null when no language is chosen
        QImage picture;   // null when none
        bool operator==(const Content &) const = default;
        bool isBlank() const;
    };
    Content content() const;
    bool mayReplace(const QString &source); // asks first when the editor holds unsaved work

    QWidget *buildLeftPanel();
    QWidget *buildTopArea();
    void TntMemoKeyUp(QPlainTextEdit &memo, const QKeyEvent &event); // TntMemo1KeyUp, TntMemo2KeyUp
    void setPicture(const QImage &picture);
    void showFields(const NewRecipe &recipe, const QImage &picture);
    void showImported(const PreparedRecipe &prepared, const QStringList &problems);
    void importAll(const ImportBatch &batch, const QString &source, const ImportContext &context);
    QString interfaceLanguage() const;
    bool importDropped(QEvent &event);
    bool importPasted(const QKeyEvent &event);
    std::function<void()> reportingErrors(void (EditorTab::*handler)());

    AppContext &m_context;
    QLabel *TntLabel1;
    QLineEdit *TntEdit1;
    QLabel *TntLabel2;
    QLineEdit *TntEdit2;
    QComboBox *TntComboBox2;
    QListWidget *TntCheckListBox3;
    QComboBox *TntComboBox3;
    QPushButton *TntBitBtn1;
    QGroupBox *TntGroupBox1;
    QPlainTextEdit *TntMemo1;
    QLabel *Image1;
    QToolButton *TntToolButton23;
    QToolButton *TntToolButton12;
    QToolButton *ImportButton;
    QSplitter *m_splitter;
    QPlainTextEdit *TntMemo2;

    QImage m_picture; // what Save stores while EditorHasPicture is set
    bool EditorHasPicture = false;
    std::optional<Content> m_loaded; // what was loaded or imported last; none after a Save
    Language m_language = Language::English;
};

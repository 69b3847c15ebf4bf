#pragma once

#include "core/common/Language.h"

#include <QByteArrayView>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

struct AppContext;
struct NewRecipe;
struct PreparedRecipe;
class EditorImport;
class LanguageBox;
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

    void fillValueList(); // refill the value list, all unmarked
    void enableSave();    // Save is possible for a name that is not blank; Cancel for a form not blank
    void choosePicture();
    void removePicture();
    void saveRecipe();
    // Puts the recipe in the form away unsaved (Cancel, Esc), asking first when it was changed.
    void putAwayRecipe();

    void setWordsLanguage(Language language); // the words of the import controls and the questions

    // Fills every control from the stored recipe and locks name and author until the next Save.
    // False when no record has the name; then nothing changes.
    bool loadRecipe(QByteArrayView name);

    bool hasPicture() const { return m_hasPicture; }
    const QImage &picture() const { return m_picture; }

    // The fields hold a recipe that differs from the one loaded, imported or saved last; an
    // empty form never does.
    bool hasUnsavedWork() const;
    // Asked before the window closes: with unsaved work the user saves, discards or cancels.
    // True when the window may close.
    bool confirmClose();

    // Fills the fields with an imported recipe as a new one, name and author open to change, and
    // tells the import's warnings and problems. As it came it is no unsaved work.
    void showImported(const PreparedRecipe &prepared, const QStringList &problems);

    void importByDialog(); // what the import button does

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QComboBox *dimensionBox() const { return m_dimensionBox; }
    QComboBox *languageBox() const;
    QPushButton *saveButton() const { return m_saveButton; }
    QToolButton *importButton() const { return m_importButton; }
    // The fields in the order a recipe is written, then what is done with it.
    QList<QWidget *> readingOrder() const;
    QList<std::pair<QLabel *, QWidget *>> labelFields() const; // each label with the field it names
    // A page or file dropped beside the tab (the welcome): true when the drop names one to import.
    bool importDropped(QEvent &event);
    QList<QByteArray> importStarterRecipes(); // the names as stored

Q_SIGNALS:
    void recipesChanged();                    // the store changed: the recipe lists must be refreshed
    void recipeSaved(const QByteArray &name); // Save stored this recipe (UTF-8); the fields are empty again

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

    QWidget *buildLeftPanel();
    QWidget *buildTopArea();
    QWidget *buildPreparationArea();
    void clearForm(); // empty, name and author open, nothing loaded
    void selectAllOnCtrlA(QPlainTextEdit &memo, const QKeyEvent &event); // on the key's release
    void setPicture(const QImage &picture);
    void showFields(const NewRecipe &recipe, const QImage &picture);

    AppContext &m_context;
    QLabel *m_nameLabel;
    QLineEdit *m_nameEdit;
    QLabel *m_authorLabel;
    QLineEdit *m_authorEdit;
    QComboBox *m_dimensionBox;
    QListWidget *m_valueList;
    LanguageBox *m_languageBox;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    QLabel *m_preparationLabel;
    QGroupBox *m_ingredientsGroup;
    QPlainTextEdit *m_ingredientsEdit;
    QLabel *m_picturePreview;
    QToolButton *m_choosePictureButton;
    QToolButton *m_removePictureButton;
    QToolButton *m_importButton;
    QSplitter *m_splitter;
    QPlainTextEdit *m_preparationEdit;
    EditorImport *m_import;

    QImage m_picture; // what Save stores while m_hasPicture is set
    bool m_hasPicture = false;
    std::optional<Content> m_loaded; // what was loaded or imported last; none after a Save
    Language m_language = Language::English;
};

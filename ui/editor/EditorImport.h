#pragma once

#include "core/common/Language.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

struct AppContext;
struct ImportBatch;
struct ImportContext;
struct PreparedRecipe;
class CategoryMatcher;
class QEvent;
class QKeyEvent;
class QWidget;

// Recipes into the editor from outside: a web address, file or folder given in the import dialog,
// dropped on the tab or pasted into a field. One recipe fills the fields for the user to check and
// save; several are added to the store at once after one question.
// The editor is told through signals and asked through the check it hands over, so the import
// needs no more of it than a window to place its questions on.
class EditorImport : public QObject {
    Q_OBJECT
public:
    // A child of the editor; holdsUnsavedWork says whether the editor's fields would be lost.
    EditorImport(AppContext &context, QWidget &editor, std::function<bool()> holdsUnsavedWork);

    void importByDialog(); // ImportButton: from an address or a file the user gives
    void importFrom(const QString &source);
    // A drag naming an address or file is taken (true); the import runs once the drop has ended.
    bool importDropped(QEvent &event);
    // The paste key with a single web address on the clipboard imports it (true).
    bool importPasted(const QKeyEvent &event);
    void setLanguage(Language language) { m_language = language; }
    // The starter recipes that come with the program, added as any import adds recipes; the
    // names as stored. What could not be added is told in one message.
    QList<QByteArray> importStarterRecipes();

Q_SIGNALS:
    void recipesAdded(); // recipes went into the store: the recipe lists must be refreshed
    // One recipe was read for the user to check: the editor fills its fields with it.
    void recipeRead(const PreparedRecipe &prepared, const QStringList &problems);

private:
    // The language files' category words and the interface language, for recipes read from outside.
    CategoryMatcher categoryMatcher() const;
    void importAll(const ImportBatch &batch, const QString &source, const ImportContext &context);
    bool mayReplace(const QString &source); // asks first when the editor holds unsaved work
    QString interfaceLanguage() const;

    AppContext &m_context;
    QWidget &m_editor;
    std::function<bool()> m_holdsUnsavedWork;
    Language m_language = Language::English;
};

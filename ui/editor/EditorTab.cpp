/*
 * Builds the recipe editor tab and keeps its fields in step with what is stored. A left column
 * holds name, author, a category dimension with its checkable values, language, Save and Cancel. A
 * splitter holds ingredients, picture and tools above the preparation text. m_loaded keeps a
 * Content snapshot taken when a recipe is loaded or imported, and hasUnsavedWork compares it with
 * the fields shown; EditorImport gets that check, while its signals fill the fields and refresh
 * lists. Key and drag events of the text fields are filtered, so that a pasted or dropped address
 * or file is imported instead of inserted.
 */
#include "ui/editor/EditorTab.h"

#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/import/StoreImport.h"
#include "core/pictures/JpegCodec.h"
#include "core/store/Categories.h"
#include "core/store/PictureHandOver.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileChoice.h"
#include "ui/common/LanguageBox.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"
#include "ui/common/ThemeIcons.h"
#include "ui/editor/EditorImport.h"
#include "ui/editor/PicturePreview.h"
#include "ui/editor/RecipeEditing.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFieldWidth = 153;
constexpr int kListItemHeight = 13;

QStringList pictureFilters()
{
    // Every image format the Qt reader supports becomes a lower-case pattern; duplicates, such as
    // those from upper- and lower-case format names, are removed.
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    return {QCoreApplication::translate("EditorTab", "Pictures (%1)").arg(patterns.join(QLatin1Char(' '))),
            QCoreApplication::translate("EditorTab", "All files (*)")};
}

} // namespace

EditorTab::EditorTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_nameLabel(named(new QLabel(QStringLiteral("Rezeptname:")), "TntLabel1")),
      m_nameEdit(named(new QLineEdit, "TntEdit1")),
      m_authorLabel(named(new QLabel(QStringLiteral("Autor")), "TntLabel2")),
      m_authorEdit(named(new QLineEdit, "TntEdit2")), m_dimensionBox(named(new QComboBox, "TntComboBox2")),
      m_valueList(named(new QListWidget, "TntCheckListBox3")),
      m_languageBox(named(new LanguageBox, "TntComboBox3")),
      m_saveButton(named(new QPushButton(QStringLiteral("Save")), "TntBitBtn1")),
      m_cancelButton(named(new QPushButton, "CancelRecipeButton")),
      m_preparationLabel(named(new QLabel, "PreparationLabel")),
      m_ingredientsGroup(named(new QGroupBox(QStringLiteral("Zutaten")), "TntGroupBox1")),
      m_ingredientsEdit(named(new QPlainTextEdit, "TntMemo1")),
      m_picturePreview(named(new PicturePreview, "Image1")),
      m_choosePictureButton(named(new QToolButton, "TntToolButton23")),
      m_removePictureButton(named(new QToolButton, "TntToolButton12")),
      m_importButton(named(new QToolButton, "ImportButton")), m_splitter(new QSplitter(Qt::Vertical)),
      m_preparationEdit(named(new QPlainTextEdit, "TntMemo2")),
      m_import(new EditorImport(context, *this, [this] { return hasUnsavedWork(); }))
{
    setObjectName(QStringLiteral("TntTabSheet5"));
    // A batch added to the store is passed on as recipesChanged; a single recipe read comes back
    // through showImported.
    connect(m_import, &EditorImport::recipesAdded, this, &EditorTab::recipesChanged);
    connect(m_import, &EditorImport::recipeRead, this, &EditorTab::showImported);

    m_splitter->setObjectName(QStringLiteral("EditorSplitter"));
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(buildTopArea());
    m_splitter->addWidget(buildPreparationArea());
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({169, 400});
    m_preparationEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildLeftPanel());
    layout->addWidget(m_splitter, 1);

    const Platform &platform = m_context.platform;
    connect(m_nameEdit, &QLineEdit::textChanged, this,
            reportingErrors(platform, this, &EditorTab::enableSave));
    connect(m_authorEdit, &QLineEdit::textChanged, this,
            reportingErrors(platform, this, &EditorTab::enableSave));
    // Every text change refreshes Save and Cancel, so both follow the form without explicit calls.
    for (QPlainTextEdit *memo : {m_ingredientsEdit, m_preparationEdit})
        connect(memo, &QPlainTextEdit::textChanged, this,
                reportingErrors(platform, this, &EditorTab::enableSave));
    connect(m_cancelButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &EditorTab::putAwayRecipe));
    // Escape counts only while focus is inside this tab, so it does not put the recipe away from
    // other tabs.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, reportingErrors(platform, this, &EditorTab::putAwayRecipe));
    connect(m_dimensionBox, &QComboBox::activated, this,
            reportingErrors(platform, this, &EditorTab::fillValueList));
    connect(m_choosePictureButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &EditorTab::choosePicture));
    connect(m_removePictureButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &EditorTab::removePicture));
    connect(m_saveButton, &QPushButton::clicked, this,
            reportingErrors(platform, this, &EditorTab::saveRecipe));
    connect(m_importButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &EditorTab::importByDialog));
    // The fields take dropped text themselves: an address or file dropped on them is caught first.
    setAcceptDrops(true);
    // Drags land on the viewport of a plain text edit while keys go to the edit itself, so both
    // are filtered.
    for (QObject *target :
         std::initializer_list<QObject *>{m_ingredientsEdit, m_preparationEdit, m_nameEdit, m_authorEdit,
                                          m_ingredientsEdit->viewport(), m_preparationEdit->viewport()})
        target->installEventFilter(this);
    // Sets the translated captions and hands the language on to the importer.
    setWordsLanguage(m_language);
}

QWidget *EditorTab::buildLeftPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("EditorFields"));
    panel->setFixedWidth(185);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(4);
    // Both buttons stay off until enableSave finds a name or some content.
    m_saveButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    for (QPushButton *button : {m_saveButton, m_cancelButton})
        button->setFixedSize(kFieldWidth, 25);
    m_valueList->setFixedSize(kFieldWidth, 97);
    m_valueList->setUniformItemSizes(true);
    for (QWidget *field :
         std::initializer_list<QWidget *>{m_nameEdit, m_authorEdit, m_dimensionBox, m_languageBox})
        field->setFixedWidth(kFieldWidth);
    m_dimensionBox->setEditable(false);
    m_languageBox->setEditable(false);
    column->addWidget(m_nameLabel);
    column->addWidget(m_nameEdit);
    column->addSpacing(4);
    column->addWidget(m_authorLabel);
    column->addWidget(m_authorEdit);
    column->addSpacing(8);
    column->addWidget(m_dimensionBox);
    column->addWidget(m_valueList);
    column->addSpacing(8);
    column->addWidget(m_languageBox);
    column->addSpacing(8);
    column->addWidget(m_saveButton);
    column->addWidget(m_cancelButton);
    column->addStretch(1);
    return panel;
}

QWidget *EditorTab::buildTopArea()
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("EditorTopArea"));
    area->setMinimumHeight(60);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    auto *group = new QVBoxLayout(m_ingredientsGroup);
    group->setContentsMargins(4, 2, 4, 4);
    group->addWidget(m_ingredientsEdit);
    m_ingredientsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(m_ingredientsGroup, 1);

    m_picturePreview->setFixedWidth(200);
    m_picturePreview->setMinimumHeight(40);
    m_picturePreview->setFrameShape(QFrame::StyledPanel);
    m_picturePreview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(m_picturePreview);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("EditorPictureTools"));
    tools->setOrientation(Qt::Vertical);
    tools->setIconSize(QSize(24, 24));
    const std::pair<QToolButton *, ThemeIcon> buttons[] = {
        {m_choosePictureButton, ThemeIcon::OpenPicture},
        {m_removePictureButton, ThemeIcon::Delete},
        {m_importButton, ThemeIcon::Import},
    };
    for (const auto &[button, icon] : buttons) {
        button->setIcon(themeIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(41, 31);
        button->setAutoRaise(true);
        tools->addWidget(button);
    }
    // These two tooltips come from the loaded language texts by number, not from the translated
    // messages set in setWordsLanguage.
    m_choosePictureButton->setToolTip(m_context.texts.text(11));
    m_removePictureButton->setToolTip(m_context.texts.text(8));
    row->addWidget(tools, 0, Qt::AlignTop);
    return area;
}

QWidget *EditorTab::buildPreparationArea()
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("EditorPreparationArea"));
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(4, 2, 0, 0);
    column->setSpacing(2);
    m_preparationLabel->setBuddy(m_preparationEdit);
    column->addWidget(m_preparationLabel);
    column->addWidget(m_preparationEdit, 1);
    return area;
}

QComboBox *EditorTab::languageBox() const
{
    return m_languageBox;
}

QList<QWidget *> EditorTab::readingOrder() const
{
    return {m_nameEdit,        m_authorEdit,          m_dimensionBox,
            m_valueList,       m_languageBox,         m_ingredientsEdit,
            m_preparationEdit, m_choosePictureButton, m_removePictureButton,
            m_importButton,    m_saveButton,          m_cancelButton};
}

QList<std::pair<QLabel *, QWidget *>> EditorTab::labelFields() const
{
    return {{m_nameLabel, m_nameEdit}, {m_authorLabel, m_authorEdit}};
}

void EditorTab::enableSave()
{
    // A nameless recipe is refused by Save, so Save waits for a name.
    m_saveButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty());
    // Cancel needs something in the form to put away.
    m_cancelButton->setEnabled(!content().isBlank());
}

void EditorTab::fillValueList()
{
    m_valueList->clear();
    const int position = m_dimensionBox->currentIndex();
    // An index of -1, where no dimension is chosen, or one past the six dimensions, leaves the
    // list empty.
    if (position < 0 || position >= 6)
        return;
    for (int value = 1; value <= CategoryValueCounts[size_t(position)]; ++value) {
        // Dimensions and values are counted from 1 in the labels, e.g. box index 2 with value 1
        // asks for dimension 3, value 1.
        auto *item =
            new QListWidgetItem(QString::fromUtf8(CategoryLabel(m_context.texts, position + 1, value)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kListItemHeight));
        m_valueList->addItem(item);
    }
}

void EditorTab::choosePicture()
{
    const QString file = chooseFile(m_context.platform, this,
                                    {.objectName = "TntOpenPictureDialog1", .nameFilters = pictureFilters()});
    // A cancelled choice keeps the current picture; a file that cannot be loaded throws, and the
    // form is left as it was.
    if (!file.isEmpty())
        setPicture(loadPictureFile(file));
}

void EditorTab::removePicture()
{
    setPicture(QImage());
}

void EditorTab::setPicture(const QImage &picture)
{
    m_picture = picture;
    // m_hasPicture decides whether content() reports a picture, so it must track every change of
    // m_picture.
    m_hasPicture = !picture.isNull();
    if (m_hasPicture)
        m_picturePreview->setPixmap(QPixmap::fromImage(picture));
    else
        m_picturePreview->clear();
}

bool EditorTab::loadRecipe(QByteArrayView name)
{
    const std::optional<StoredRecipe> recipe = m_context.store.readRecipe(name);
    // A name not found in the store returns false and leaves the form unchanged.
    if (!recipe)
        return false;
    QImage picture;
    QString pictureProblem;
    if (recipe->hasPicture) {
        try {
            picture = loadPictureFile(pictureHandOverFile(m_context.dataDir));
        } catch (const Error &error) {
            // A picture that fails to load does not stop the recipe from loading; the problem is
            // told after the fields are filled.
            pictureProblem = error.text();
        }
    }

    showFields({recipe->ingredients, recipe->preparation, recipe->name, recipe->author, recipe->dimension,
                recipe->categories, recipe->language,
                recipe->hasPicture ? PictureFrom::HandOverFile : PictureFrom::Nothing, true},
               picture);
    // A stored recipe keeps its name and author; saveRecipe unlocks the name only when it is
    // empty.
    m_nameEdit->setEnabled(false);
    m_authorEdit->setEnabled(false);
    m_saveButton->setEnabled(true);
    // The snapshot is taken after the fields are filled, so an unchanged loaded recipe is not
    // counted as unsaved work.
    m_loaded = content();

    if (!pictureProblem.isEmpty())
        tellProblem(m_context.platform,
                    tr("%1\nThe recipe was loaded without its picture; saving it stores no picture.")
                        .arg(pictureProblem));
    return true;
}

void EditorTab::showFields(const NewRecipe &recipe, const QImage &picture)
{
    m_nameEdit->setText(QString::fromUtf8(recipe.name));
    m_authorEdit->setText(QString::fromUtf8(recipe.author));
    bool isNumber = false;
    const int dimension = recipe.dimension.toInt(&isNumber);
    // The stored dimension counts from 1: "3" selects index 2, while "0", "7" or text that is not
    // a number select nothing.
    const bool known = isNumber && dimension >= 1 && dimension <= 6 && dimension <= m_dimensionBox->count();
    m_dimensionBox->setCurrentIndex(known ? dimension - 1 : -1);
    fillValueList();
    // Each byte marks one value, '1' meaning checked; bytes beyond the list are ignored, and
    // values beyond the bytes stay unchecked.
    for (int i = 0; i < m_valueList->count() && i < recipe.categories.size(); ++i)
        m_valueList->item(i)->setCheckState(recipe.categories[i] == '1' ? Qt::Checked : Qt::Unchecked);
    // The match ignores case; a language not in the box leaves the box with no choice.
    m_languageBox->setCurrentIndex(m_languageBox->findText(fromAnsi(recipe.language), Qt::MatchFixedString));
    m_ingredientsEdit->setPlainText(fieldText(recipe.ingredients));
    m_preparationEdit->setPlainText(fieldText(recipe.preparation));
    setPicture(picture);
}

void EditorTab::setWordsLanguage(Language language)
{
    m_language = language;
    m_import->setLanguage(language);
    m_languageBox->setLanguage(language);
    const MessagesIn messages(language);
    m_cancelButton->setText(messages.translate("EditorTab", "Cancel"));
    m_cancelButton->setToolTip(
        messages.translate("EditorTab", "Put the recipe away without saving it (Esc)"));
    m_preparationLabel->setText(messages.translate("EditorTab", "Preparation:"));
    m_importButton->setToolTip(
        messages.translate("ImportDialog", "Import a recipe from the web or from a file"));
}

void EditorTab::showImported(const PreparedRecipe &prepared, const QStringList &problems)
{
    // Problems from preparing and from reading the source are told together in one message.
    QStringList told = prepared.warnings + problems;
    QImage picture;
    if (!prepared.picture.isEmpty()) {
        try {
            picture = decodeJpeg(prepared.picture);
        } catch (const Error &error) {
            // A picture that cannot be decoded adds one line to the message, and the recipe is
            // shown without it.
            told.append(error.text());
        }
    }
    showFields(prepared.recipe, picture);
    // A new recipe: the user may still change its name and author before saving it.
    m_nameEdit->setEnabled(true);
    m_authorEdit->setEnabled(true);
    enableSave();
    // As it came it can be imported again: only the user's changes to it are work to keep.
    m_loaded = content();
    if (!told.isEmpty())
        m_context.platform.showMessage(told.join(QLatin1Char('\n')));
}

EditorTab::Content EditorTab::content() const
{
    Content shown{m_nameEdit->text(),
                  m_authorEdit->text(),
                  m_ingredientsEdit->toPlainText(),
                  m_preparationEdit->toPlainText(),
                  m_dimensionBox->currentIndex(),
                  {},
                  m_languageBox->currentIndex() < 0 ? QString() : m_languageBox->currentText(),
                  m_hasPicture ? m_picture : QImage()};
    // One mark per listed value, in list order, so the marks follow the dimension chosen when the
    // form was read.
    for (int i = 0; i < m_valueList->count(); ++i)
        shown.marks.append(m_valueList->item(i)->checkState() == Qt::Checked);
    return shown;
}

bool EditorTab::Content::isBlank() const
{
    // Dimension, category marks and language do not count: a form with only those set is blank.
    return name.trimmed().isEmpty() && author.trimmed().isEmpty() && ingredients.trimmed().isEmpty() &&
           preparation.trimmed().isEmpty() && picture.isNull();
}

bool EditorTab::hasUnsavedWork() const
{
    const Content shown = content();
    // With no snapshot, m_loaded compares unequal, so any content that is not blank counts as
    // unsaved work.
    return !shown.isBlank() && m_loaded != shown;
}

bool EditorTab::confirmClose()
{
    if (!hasUnsavedWork())
        return true;
    const MessagesIn messages(m_language);
    QMessageBox question(
        QMessageBox::Question, messages.translate("EditorTab", "Recipe not saved"),
        messages.translate("EditorTab",
                           "The recipe in the editor is not saved yet.\nSave it before closing?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("CloseRecipeQuestion"));
    question.button(QMessageBox::Save)->setText(messages.translate("EditorTab", "Save"));
    question.button(QMessageBox::Discard)->setText(messages.translate("EditorTab", "Discard"));
    question.button(QMessageBox::Cancel)->setText(messages.translate("EditorTab", "Cancel"));
    question.setDefaultButton(QMessageBox::Save);
    // Any other answer, such as Cancel or closing the box, keeps the window open.
    switch (m_context.platform.execModal(question)) {
    case QMessageBox::Save:
        // A save that fails or is refused has told why; the window stays open with the work.
        runReportingErrors(m_context.platform, [this] { saveRecipe(); });
        // After a successful save the form is cleared, so this is true only when the save went
        // through.
        return !hasUnsavedWork();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void EditorTab::saveRecipe()
{
    const Content shown = content();
    if (shown.name.trimmed().isEmpty()) {
        // A nameless recipe would stand as a blank line in every list. A loaded one had its name
        // field locked: it opens, so the recipe can be given a name.
        m_nameEdit->setEnabled(true);
        m_nameEdit->setFocus();
        throw Error(
            MessagesIn(m_language)
                .translate("EditorTab",
                           "The recipe has no name and was not saved.\nPlease give it a name first."));
    }
    NewRecipe recipe;
    recipe.name = shown.name.toUtf8();
    recipe.author = shown.author.toUtf8();
    // The box index is stored counting from 1: index 2 is saved as "3", and no choice (-1) is
    // saved as "0".
    recipe.dimension = QByteArray::number(shown.dimension + 1);
    recipe.categories = savedCategoryBits(shown.marks);
    // No language chosen is stored as an empty language.
    recipe.language = shown.language.isNull() ? QByteArray() : toAnsi(shown.language);
    recipe.own = true;
    recipe.ingredients = storedText(shown.ingredients);
    recipe.preparation = storedText(shown.preparation);
    ::saveRecipe(m_context.store, m_context.dataDir, recipe, shown.picture);
    // The snapshot is dropped before the steps below, so the recipe already stored is not reported
    // as unsaved work if one of them fails.
    m_loaded.reset();

    // The recipe is stored: every step after it runs, whatever one of them meets.
    runEveryStep({[this] { Q_EMIT recipesChanged(); }, [this] { clearForm(); },
                  [this] { Q_EMIT recipesChanged(); }, [this, &recipe] { Q_EMIT recipeSaved(recipe.name); }});
}

void EditorTab::putAwayRecipe()
{
    // An empty form with no loaded recipe has nothing to put away; a loaded recipe with all its
    // fields emptied is still cleared, which unlocks its name.
    if (content().isBlank() && !m_loaded)
        return;
    if (hasUnsavedWork()) {
        const MessagesIn messages(m_language);
        QMessageBox question(
            QMessageBox::Question, messages.translate("EditorTab", "Recipe not saved"),
            messages.translate("EditorTab", "Put the recipe away without saving the changes?"),
            QMessageBox::Discard | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("PutAwayRecipeQuestion"));
        question.button(QMessageBox::Discard)->setText(messages.translate("EditorTab", "Discard"));
        question.button(QMessageBox::Cancel)->setText(messages.translate("EditorTab", "Cancel"));
        // Cancel is the default, so pressing Enter keeps the changes.
        question.setDefaultButton(QMessageBox::Cancel);
        if (m_context.platform.execModal(question) != QMessageBox::Discard)
            return;
    }
    clearForm();
}

void EditorTab::clearForm()
{
    m_loaded.reset();
    // Unlocking comes first, so a failure in a later step does not leave name and author locked.
    runEveryStep({[this] {
                      m_nameEdit->setEnabled(true);
                      m_authorEdit->setEnabled(true);
                  },
                  [this] {
                      setPicture(QImage());
                      m_nameEdit->clear();
                      m_authorEdit->clear();
                      m_ingredientsEdit->clear();
                      m_preparationEdit->clear();
                      enableSave();
                  },
                  [this] { fillValueList(); }});
}

void EditorTab::importByDialog()
{
    m_import->importByDialog();
}

bool EditorTab::importDropped(QEvent &event)
{
    return m_import->importDropped(event);
}

QList<QByteArray> EditorTab::importStarterRecipes()
{
    return m_import->importStarterRecipes();
}

bool EditorTab::eventFilter(QObject *watched, QEvent *event)
{
    const bool memo = watched == m_ingredientsEdit || watched == m_preparationEdit;
    // Ctrl+A selects the whole text of either memo.
    if (event->type() == QEvent::KeyRelease && memo)
        selectAllOnCtrlA(*static_cast<QPlainTextEdit *>(watched), *static_cast<QKeyEvent *>(event));
    // Paste is caught only in the memos and the name field; pasting into the author field always
    // inserts the text.
    if (event->type() == QEvent::KeyPress && (memo || watched == m_nameEdit) &&
        m_import->importPasted(*static_cast<QKeyEvent *>(event)))
        return true;
    // Every watched event is offered to the importer, which passes on all that are not drags
    // naming an address or file.
    if (m_import->importDropped(*event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void EditorTab::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags over the tab outside the filtered fields come here; what the importer does not take is
    // ignored.
    m_import->importDropped(*event);
}

void EditorTab::dragMoveEvent(QDragMoveEvent *event)
{
    m_import->importDropped(*event);
}

void EditorTab::dropEvent(QDropEvent *event)
{
    m_import->importDropped(*event);
}

void EditorTab::selectAllOnCtrlA(QPlainTextEdit &memo, const QKeyEvent &event)
{
    if (event.key() == Qt::Key_A && (event.modifiers() & Qt::ControlModifier))
        memo.selectAll();
}

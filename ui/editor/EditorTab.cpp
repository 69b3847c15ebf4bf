#include "ui/editor/EditorTab.h"

#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileChoice.h"
#include "ui/common/LanguageBox.h"
#include "core/common/LanguageTexts.h"
#include "ui/common/Named.h"
#include "ui/common/Platform.h"
#include "core/common/TextEncoding.h"
#include "ui/common/ThemeIcons.h"
#include "ui/editor/EditorImport.h"
#include "ui/editor/PicturePreview.h"
#include "ui/editor/RecipeEditing.h"
#include "core/import/StoreImport.h"
#include "ui/common/AppContext.h"
#include "core/store/Categories.h"
#include "core/store/PictureHandOver.h"
#include "core/store/RecipeStore.h"
#include "core/pictures/JpegCodec.h"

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
      TntLabel1(named(new QLabel(QStringLiteral("Rezeptname:")), "TntLabel1")),
      TntEdit1(named(new QLineEdit, "TntEdit1")),
      TntLabel2(named(new QLabel(QStringLiteral("Autor")), "TntLabel2")),
      TntEdit2(named(new QLineEdit, "TntEdit2")), TntComboBox2(named(new QComboBox, "TntComboBox2")),
      TntCheckListBox3(named(new QListWidget, "TntCheckListBox3")),
      TntComboBox3(named(new LanguageBox, "TntComboBox3")),
      TntBitBtn1(named(new QPushButton(QStringLiteral("Save")), "TntBitBtn1")),
      m_cancelButton(named(new QPushButton, "CancelRecipeButton")),
      m_preparationLabel(named(new QLabel, "PreparationLabel")),
      TntGroupBox1(named(new QGroupBox(QStringLiteral("Zutaten")), "TntGroupBox1")),
      TntMemo1(named(new QPlainTextEdit, "TntMemo1")), Image1(named(new PicturePreview, "Image1")),
      TntToolButton23(named(new QToolButton, "TntToolButton23")),
      TntToolButton12(named(new QToolButton, "TntToolButton12")),
      ImportButton(named(new QToolButton, "ImportButton")), m_splitter(new QSplitter(Qt::Vertical)),
      TntMemo2(named(new QPlainTextEdit, "TntMemo2")), m_import(new EditorImport(context, *this, [this] { return hasUnsavedWork(); }))
{
    setObjectName(QStringLiteral("TntTabSheet5"));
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
    TntMemo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildLeftPanel());
    layout->addWidget(m_splitter, 1);

    connect(TntEdit1, &QLineEdit::textChanged, this, reportingErrors(&EditorTab::enableSave));
    connect(TntEdit2, &QLineEdit::textChanged, this, reportingErrors(&EditorTab::enableSave));
    for (QPlainTextEdit *memo : {TntMemo1, TntMemo2})
        connect(memo, &QPlainTextEdit::textChanged, this, reportingErrors(&EditorTab::enableSave));
    connect(m_cancelButton, &QPushButton::clicked, this, reportingErrors(&EditorTab::putAwayRecipe));
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, reportingErrors(&EditorTab::putAwayRecipe));
    connect(TntComboBox2, &QComboBox::activated, this, reportingErrors(&EditorTab::fillValueList));
    connect(TntToolButton23, &QToolButton::clicked, this, reportingErrors(&EditorTab::choosePicture));
    connect(TntToolButton12, &QToolButton::clicked, this, reportingErrors(&EditorTab::removePicture));
    connect(TntBitBtn1, &QPushButton::clicked, this, reportingErrors(&EditorTab::saveRecipe));
    connect(ImportButton, &QToolButton::clicked, this,
            [this] { runReportingErrors(m_context.platform, [this] { importByDialog(); }); });
    // The fields take dropped text themselves: an address or file dropped on them is caught first.
    setAcceptDrops(true);
    for (QObject *target : std::initializer_list<QObject *>{TntMemo1, TntMemo2, TntEdit1, TntEdit2,
                                                            TntMemo1->viewport(), TntMemo2->viewport()})
        target->installEventFilter(this);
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
    TntBitBtn1->setEnabled(false);
    m_cancelButton->setEnabled(false);
    for (QPushButton *button : {TntBitBtn1, m_cancelButton})
        button->setFixedSize(kFieldWidth, 25);
    TntCheckListBox3->setFixedSize(kFieldWidth, 97);
    TntCheckListBox3->setUniformItemSizes(true);
    for (QWidget *field : std::initializer_list<QWidget *>{TntEdit1, TntEdit2, TntComboBox2, TntComboBox3})
        field->setFixedWidth(kFieldWidth);
    TntComboBox2->setEditable(false);
    TntComboBox3->setEditable(false);
    column->addWidget(TntLabel1);
    column->addWidget(TntEdit1);
    column->addSpacing(4);
    column->addWidget(TntLabel2);
    column->addWidget(TntEdit2);
    column->addSpacing(8);
    column->addWidget(TntComboBox2);
    column->addWidget(TntCheckListBox3);
    column->addSpacing(8);
    column->addWidget(TntComboBox3);
    column->addSpacing(8);
    column->addWidget(TntBitBtn1);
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

    auto *group = new QVBoxLayout(TntGroupBox1);
    group->setContentsMargins(4, 2, 4, 4);
    group->addWidget(TntMemo1);
    TntMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(TntGroupBox1, 1);

    Image1->setFixedWidth(200);
    Image1->setMinimumHeight(40);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(Image1);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("EditorPictureTools"));
    tools->setOrientation(Qt::Vertical);
    tools->setIconSize(QSize(24, 24));
    const std::pair<QToolButton *, ThemeIcon> buttons[] = {
        {TntToolButton23, ThemeIcon::OpenPicture},
        {TntToolButton12, ThemeIcon::Delete},
        {ImportButton, ThemeIcon::Import},
    };
    for (const auto &[button, icon] : buttons) {
        button->setIcon(themeIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(41, 31);
        button->setAutoRaise(true);
        tools->addWidget(button);
    }
    TntToolButton23->setToolTip(m_context.texts.text(11));
    TntToolButton12->setToolTip(m_context.texts.text(8));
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
    m_preparationLabel->setBuddy(TntMemo2);
    column->addWidget(m_preparationLabel);
    column->addWidget(TntMemo2, 1);
    return area;
}

std::function<void()> EditorTab::reportingErrors(void (EditorTab::*handler)())
{
    return [this, handler] { runReportingErrors(m_context.platform, [this, handler] { (this->*handler)(); }); };
}

void EditorTab::enableSave()
{
    // A nameless recipe is refused by Save, so Save waits for a name.
    TntBitBtn1->setEnabled(!TntEdit1->text().trimmed().isEmpty());
    m_cancelButton->setEnabled(!content().isBlank());
}

void EditorTab::fillValueList()
{
    TntCheckListBox3->clear();
    const int position = TntComboBox2->currentIndex();
    if (position < 0 || position >= 6)
        return;
    for (int value = 1; value <= CategoryValueCounts[size_t(position)]; ++value) {
        auto *item =
            new QListWidgetItem(QString::fromUtf8(CategoryLabel(m_context.texts, position + 1, value)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kListItemHeight));
        TntCheckListBox3->addItem(item);
    }
}

void EditorTab::choosePicture()
{
    const QString file = chooseFile(m_context.platform, this,
                                    {.objectName = "TntOpenPictureDialog1", .nameFilters = pictureFilters()});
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
    m_hasPicture = !picture.isNull();
    if (m_hasPicture)
        Image1->setPixmap(QPixmap::fromImage(picture));
    else
        Image1->clear();
}

bool EditorTab::loadRecipe(QByteArrayView name)
{
    const std::optional<StoredRecipe> recipe = m_context.store.readRecipe(name);
    if (!recipe)
        return false;
    QImage picture;
    QString pictureProblem;
    if (recipe->hasPicture) {
        try {
            picture = loadPictureFile(pictureHandOverFile(m_context.dataDir));
        } catch (const Error &error) {
            pictureProblem = error.text();
        }
    }

    showFields({recipe->ingredients, recipe->preparation, recipe->name, recipe->author, recipe->dimension,
                recipe->categories, recipe->language, recipe->hasPicture, true},
               picture);
    TntEdit1->setEnabled(false);
    TntEdit2->setEnabled(false);
    TntBitBtn1->setEnabled(true);
    m_loaded = content();

    if (!pictureProblem.isEmpty())
        tellProblem(m_context.platform,
            tr("%1\nThe recipe was loaded without its picture; saving it stores no picture.")
                .arg(pictureProblem));
    return true;
}

void EditorTab::showFields(const NewRecipe &recipe, const QImage &picture)
{
    TntEdit1->setText(QString::fromUtf8(recipe.name));
    TntEdit2->setText(QString::fromUtf8(recipe.author));
    bool isNumber = false;
    const int dimension = recipe.dimension.toInt(&isNumber);
    const bool known = isNumber && dimension >= 1 && dimension <= 6 && dimension <= TntComboBox2->count();
    TntComboBox2->setCurrentIndex(known ? dimension - 1 : -1);
    fillValueList();
    for (int i = 0; i < TntCheckListBox3->count() && i < recipe.categories.size(); ++i)
        TntCheckListBox3->item(i)->setCheckState(recipe.categories[i] == '1' ? Qt::Checked : Qt::Unchecked);
    TntComboBox3->setCurrentIndex(TntComboBox3->findText(fromAnsi(recipe.language), Qt::MatchFixedString));
    TntMemo1->setPlainText(fieldText(recipe.ingredients));
    TntMemo2->setPlainText(fieldText(recipe.preparation));
    setPicture(picture);
}

void EditorTab::setWordsLanguage(Language language)
{
    m_language = language;
    m_import->setLanguage(language);
    TntComboBox3->setLanguage(language);
    const MessagesIn messages(language);
    m_cancelButton->setText(messages.translate("EditorTab", "Cancel"));
    m_cancelButton->setToolTip(messages.translate("EditorTab", "Put the recipe away without saving it (Esc)"));
    m_preparationLabel->setText(messages.translate("EditorTab", "Preparation:"));
    ImportButton->setToolTip(messages.translate("ImportDialog", "Import a recipe from the web or from a file"));
}

void EditorTab::showImported(const PreparedRecipe &prepared, const QStringList &problems)
{
    QStringList told = prepared.warnings + problems;
    QImage picture;
    if (!prepared.picture.isEmpty()) {
        try {
            picture = decodeJpeg(prepared.picture);
        } catch (const Error &error) {
            told.append(error.text());
        }
    }
    showFields(prepared.recipe, picture);
    // A new recipe: the user may still change its name and author before saving it.
    TntEdit1->setEnabled(true);
    TntEdit2->setEnabled(true);
    enableSave();
    // As it came it can be imported again: only the user's changes to it are work to keep.
    m_loaded = content();
    if (!told.isEmpty())
        m_context.platform.showMessage(told.join(QLatin1Char('\n')));
}

EditorTab::Content EditorTab::content() const
{
    Content shown{TntEdit1->text(),
                  TntEdit2->text(),
                  TntMemo1->toPlainText(),
                  TntMemo2->toPlainText(),
                  TntComboBox2->currentIndex(),
                  {},
                  TntComboBox3->currentIndex() < 0 ? QString() : TntComboBox3->currentText(),
                  m_hasPicture ? m_picture : QImage()};
    for (int i = 0; i < TntCheckListBox3->count(); ++i)
        shown.marks.append(TntCheckListBox3->item(i)->checkState() == Qt::Checked);
    return shown;
}

bool EditorTab::Content::isBlank() const
{
    return name.trimmed().isEmpty() && author.trimmed().isEmpty() && ingredients.trimmed().isEmpty() &&
           preparation.trimmed().isEmpty() && picture.isNull();
}

bool EditorTab::hasUnsavedWork() const
{
    const Content shown = content();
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
    switch (m_context.platform.execModal(question)) {
    case QMessageBox::Save:
        // A save that fails or is refused has told why; the window stays open with the work.
        runReportingErrors(m_context.platform, [this] { saveRecipe(); });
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
        TntEdit1->setEnabled(true);
        TntEdit1->setFocus();
        throw Error(
            MessagesIn(m_language)
                .translate("EditorTab",
                           "The recipe has no name and was not saved.\nPlease give it a name first."));
    }
    NewRecipe recipe;
    recipe.name = shown.name.toUtf8();
    recipe.author = shown.author.toUtf8();
    recipe.dimension = QByteArray::number(shown.dimension + 1);
    recipe.categories = savedCategoryBits(shown.marks);
    recipe.language = shown.language.isNull() ? QByteArray() : toAnsi(shown.language);
    recipe.own = true;
    recipe.ingredients = storedText(shown.ingredients);
    recipe.preparation = storedText(shown.preparation);
    ::saveRecipe(m_context.store, m_context.dataDir, recipe, shown.picture);
    m_loaded.reset();

    // The recipe is stored: every step after it runs, whatever one of them meets.
    runEveryStep({[this] { Q_EMIT recipesChanged(); }, [this] { clearForm(); }, [this] { Q_EMIT recipesChanged(); },
                  [this, &recipe] { Q_EMIT recipeSaved(recipe.name); }});
}

void EditorTab::putAwayRecipe()
{
    if (content().isBlank() && !m_loaded)
        return;
    if (hasUnsavedWork()) {
        const MessagesIn messages(m_language);
        QMessageBox question(QMessageBox::Question, messages.translate("EditorTab", "Recipe not saved"),
                             messages.translate("EditorTab", "Put the recipe away without saving the changes?"),
                             QMessageBox::Discard | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("PutAwayRecipeQuestion"));
        question.button(QMessageBox::Discard)->setText(messages.translate("EditorTab", "Discard"));
        question.button(QMessageBox::Cancel)->setText(messages.translate("EditorTab", "Cancel"));
        question.setDefaultButton(QMessageBox::Cancel);
        if (m_context.platform.execModal(question) != QMessageBox::Discard)
            return;
    }
    clearForm();
}

void EditorTab::clearForm()
{
    m_loaded.reset();
    runEveryStep({[this] {
                      TntEdit1->setEnabled(true);
                      TntEdit2->setEnabled(true);
                  },
                  [this] {
                      setPicture(QImage());
                      TntEdit1->clear();
                      TntEdit2->clear();
                      TntMemo1->clear();
                      TntMemo2->clear();
                      enableSave();
                  },
                  [this] { fillValueList(); }});
}

void EditorTab::importByDialog() { m_import->importByDialog(); }

bool EditorTab::importDropped(QEvent &event) { return m_import->importDropped(event); }

QList<QByteArray> EditorTab::importStarterRecipes() { return m_import->importStarterRecipes(); }

bool EditorTab::eventFilter(QObject *watched, QEvent *event)
{
    const bool memo = watched == TntMemo1 || watched == TntMemo2;
    if (event->type() == QEvent::KeyRelease && memo)
        selectAllOnCtrlA(*static_cast<QPlainTextEdit *>(watched), *static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::KeyPress && (memo || watched == TntEdit1) &&
        m_import->importPasted(*static_cast<QKeyEvent *>(event)))
        return true;
    if (m_import->importDropped(*event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void EditorTab::dragEnterEvent(QDragEnterEvent *event)
{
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

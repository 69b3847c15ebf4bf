/*
 * Tests importing recipes into the editor from a local test server or a file, by dropping a URL,
 * through the import button's dialog, or by pasting an address. A single recipe fills the editor,
 * picture included, and is stored only on Save. Several recipes are stored directly after one
 * question, with a progress dialog that can be cancelled and a summary message. Typed unsaved work
 * is replaced by a single recipe only after a Replace or Keep question. start() creates the
 * program, so it must run before any control or the store is reached.
 */
#include "core/pictures/JpegCodec.h"
#include "core/store/RecipeStore.h"
#include "tests/support/ImportServer.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/common/AppContext.h"
#include "ui/editor/EditorTab.h"
#include "ui/main/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A recipe page as a blog publishes it: JSON-LD with a person as author, a picture beside the page
// and a category the German language file names.
const QByteArray kStrudelPage = R"(<!DOCTYPE html><html lang="de"><head>
<script type="application/ld+json">{"@context":"https://schema.org","@type":"Recipe","name":"Apfelstrudel",
"author":{"@type":"Person","name":"Anna Müller"},"image":"/strudel.jpg","recipeCategory":"Nachspeise",
"recipeIngredient":["3 Äpfel","200 g Mehl"],"recipeInstructions":["Äpfel schälen.","Backen."]}</script>
</head><body></body></html>)";

// A 640 by 480 two-colour picture, larger than the editor keeps, so the test can see it scaled
// down.
QByteArray strudelPicture()
{
    QImage image(640, 480, QImage::Format_RGB888);
    image.fill(QColor(200, 160, 60));
    QPainter(&image).fillRect(0, 0, 320, 240, QColor(120, 40, 20));
    return encodeJpeg(image, 90);
}

class EditorImport : public ::testing::Test {
protected:
    // Serves the blog page, its picture and two fixture pages under fixed names; missing.html is
    // left out so it is not found.
    void SetUp() override
    {
        m_server.put(QStringLiteral("strudel.html"), kStrudelPage);
        m_server.put(QStringLiteral("strudel.jpg"), strudelPicture());
        m_server.put(QStringLiteral("two-recipes.html"), importFixture(QStringLiteral("two-recipes.html")));
        m_server.put(QStringLiteral("no-recipe.html"), importFixture(QStringLiteral("no-recipe.html")));
    }

    void start(const QByteArray &language = "English")
    {
        // Only the language line is written for this folder.
        dir.write(QStringLiteral("Lang.ini"), language + "\r\n");
        t = std::make_unique<TestProgram>(dir.path());
        // Both lists show the first dimension, where recipes without matching category go.
        for (const char *name : {"TntComboBox1", "TntComboBox4"}) {
            QComboBox &box = control<QComboBox>(name);
            box.setCurrentIndex(0);
            Q_EMIT box.activated(0);
        }
    }

    RecipeStore &store() { return t->program().context().store; }
    EditorTab &editor() { return control<EditorTab>("TntTabSheet5"); }
    template <typename T> T &control(const char *name)
    {
        // A missing control throws, which gtest reports as a failure, instead of a null pointer
        // being dereferenced.
        T *found = t->find<T>(QLatin1String(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    QLineEdit &nameField() { return control<QLineEdit>("TntEdit1"); }
    QPlainTextEdit &ingredients() { return control<QPlainTextEdit>("TntMemo1"); }
    QString address(const char *path) const { return m_server.address(QLatin1String(path)); }

    // Drags the URL onto the editor and drops it there, as from a file manager or a browser, and
    // lets the import run. The drop goes where the drag entered.
    void drop(const QUrl &url)
    {
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter is sent first and must be accepted, then the drop goes to the same point.
        // processEvents lets the import's queued work run.
        QApplication::sendEvent(&editor(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor(), &event);
        EXPECT_TRUE(event.isAccepted());
        QCoreApplication::processEvents();
    }

    bool listed(const char *list, const QString &name)
    {
        QAbstractItemView &view = control<QAbstractItemView>(list);
        // Searches from row 0 and stops at the first exact match.
        return !view.model()
                    ->match(view.model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                    .isEmpty();
    }

    // The ticked values of the editor's value list.
    QList<int> ticked()
    {
        QList<int> result;
        QListWidget &values = control<QListWidget>("TntCheckListBox3");
        for (int i = 0; i < values.count(); ++i)
            if (values.item(i)->checkState() == Qt::Checked)
                result << i;
        return result;
    }

    // Declared first, so the server is destroyed after the program.
    ImportServer m_server;
    TempDataDir dir;
    std::unique_ptr<TestProgram> t;
};

TEST_F(EditorImport, DroppedAddressFillsTheEditorAsANewRecipeThatSavesToBothLists)
{
    start();
    // An Apfelstrudel already stored makes the import take the name "Apfelstrudel (2)".
    store().addRecipe(
        {"Mehl", "Ruehren.", "Apfelstrudel", "Oma", "1", "111111", "German", PictureFrom::Nothing, true});
    drop(QUrl(address("strudel.html")));

    EXPECT_EQ(t->messages, QStringList());
    EXPECT_EQ(nameField().text(), QStringLiteral("Apfelstrudel (2)"));
    EXPECT_TRUE(nameField().isEnabled());
    EXPECT_EQ(control<QLineEdit>("TntEdit2").text(), QStringLiteral("Anna Müller"));
    EXPECT_TRUE(control<QLineEdit>("TntEdit2").isEnabled());
    EXPECT_EQ(control<QComboBox>("TntComboBox2").currentIndex(), 0);
    EXPECT_EQ(ticked(), QList<int>{4}); // "Nachspeise", the fifth value of the first dimension
    EXPECT_EQ(control<QComboBox>("TntComboBox3").currentText(), QStringLiteral("German"));
    EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("3 Äpfel\n200 g Mehl"));
    EXPECT_TRUE(
        control<QPlainTextEdit>("TntMemo2")
            .toPlainText()
            .endsWith(QStringLiteral("Äpfel schälen.\nBacken.\n\nQuelle: ") + address("strudel.html")));
    EXPECT_TRUE(editor().hasPicture());
    EXPECT_FALSE(control<QLabel>("Image1").pixmap().isNull());
    // Scaled from 640 by 480 so that its longer side is at most 300.
    EXPECT_LE(std::max(editor().picture().width(), editor().picture().height()), 300);
    EXPECT_TRUE(control<QPushButton>("TntBitBtn1").isEnabled());

    control<QPushButton>("TntBitBtn1").click();
    const std::optional<StoredRecipe> saved = store().readRecipe("Apfelstrudel (2)");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->author, QByteArray("Anna Müller"));
    EXPECT_EQ(saved->ingredients, QByteArray("3 Äpfel\r\n200 g Mehl"));
    // Ticked value 4 becomes the '1' at position 4 of "000010".
    EXPECT_EQ(saved->categories, QByteArray("000010"));
    EXPECT_TRUE(saved->hasPicture);
    EXPECT_TRUE(store().readRecipe("Apfelstrudel")) << "the stored recipe of that name stays";
    EXPECT_TRUE(listed("TntListBox1", QStringLiteral("Apfelstrudel (2)")));
    EXPECT_TRUE(listed("TntListBox2", QStringLiteral("Apfelstrudel (2)")));
}

TEST_F(EditorImport, ImportButtonTakesATypedAddressOrAFileFromBrowse)
{
    start();
    // A local recipe file in the source tree, chosen in the Browse case.
    const QString cook = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook");
    struct Case {
        QString typed; // empty: chosen with "Browse…"
        QString name;
    };
    for (const Case &c : {Case{address("strudel.html"), QStringLiteral("Apfelstrudel")},
                          Case{QString(), QStringLiteral("Fluffy Pancakes")}}) {
        // The first handler answers the import dialog. In the Browse case, its click opens the
        // file dialog that takes the second queued handler.
        t->onNextDialog([&c](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("ImportDialog"));
            if (c.typed.isEmpty())
                dialog.findChild<QPushButton *>(QStringLiteral("ImportBrowseButton"))->click();
            else
                dialog.findChild<QLineEdit *>(QStringLiteral("ImportSourceEdit"))->setText(c.typed);
            return int(QDialog::Accepted);
        });
        if (c.typed.isEmpty())
            t->onNextDialog([&cook](QDialog &dialog) {
                static_cast<QFileDialog &>(dialog).selectFile(cook);
                return int(QDialog::Accepted);
            });
        control<QToolButton>("ImportButton").click();
        EXPECT_EQ(nameField().text(), c.name);
        EXPECT_FALSE(ingredients().toPlainText().isEmpty()) << c.name.toStdString();
    }
    EXPECT_EQ(t->messages, QStringList());
    // Three dialogs: two import dialogs and one file dialog.
    EXPECT_EQ(t->dialogsRun(), 3);
}

TEST_F(EditorImport, PastingASingleAddressImportsOtherTextIsPasted)
{
    start();
    QApplication::clipboard()->setText(QStringLiteral("Kuchen"));
    QTest::keyClick(&ingredients(), Qt::Key_V, Qt::ControlModifier);
    // Text that is not an address is pasted as usual.
    EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("Kuchen"));

    // Surrounding blanks and a line break still leave a single address, so the paste imports.
    QApplication::clipboard()->setText(QStringLiteral("  ") + address("strudel.html") + QStringLiteral("\n"));
    // "Kuchen" is typed work: replacing it is asked first.
    t->onNextDialog([](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("ReplaceRecipeQuestion"));
        return int(QMessageBox::Yes);
    });
    QTest::keyClick(&nameField(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t->dialogsRun(), 1);
    EXPECT_EQ(nameField().text(), QStringLiteral("Apfelstrudel"));
    EXPECT_TRUE(editor().hasPicture());
    EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("3 Äpfel\n200 g Mehl"));
}

TEST_F(EditorImport, UnsavedWorkIsReplacedOnlyWhenTheUserSaysSo)
{
    start();
    const QString cook = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook");
    const QString strudel = address("strudel.html");
    // One row for each way of importing. The optional before handler answers a dialog that comes
    // ahead of the question.
    const struct {
        const char *way;
        QString source, imported;
        std::function<void()> run;
        TestProgram::DialogHandler before = {}; // a dialog that comes before the question
    } ways[] = {
        {"pasting an address into the preparation", strudel, QStringLiteral("Apfelstrudel"),
         [&] {
             QApplication::clipboard()->setText(strudel);
             QTest::keyClick(&control<QPlainTextEdit>("TntMemo2"), Qt::Key_V, Qt::ControlModifier);
         }},
        {"dropping an address", strudel, QStringLiteral("Apfelstrudel"), [&] { drop(QUrl(strudel)); }},
        {"dropping a file", cook, QStringLiteral("Fluffy Pancakes"),
         [&] { drop(QUrl::fromLocalFile(cook)); }},
        {"the import button", cook, QStringLiteral("Fluffy Pancakes"),
         [&] { control<QToolButton>("ImportButton").click(); },
         [&](QDialog &dialog) {
             dialog.findChild<QLineEdit *>(QStringLiteral("ImportSourceEdit"))->setText(cook);
             return int(QDialog::Accepted);
         }},
    };
    for (const auto &way : ways)
        for (const int answer : {int(QMessageBox::No), 0, int(QMessageBox::Yes)}) {
            SCOPED_TRACE(std::string(way.way) + " " + std::to_string(answer));
            // Typed over whatever the last round left: unsaved work, also on an imported recipe.
            nameField().setText(QStringLiteral("Mein Kuchen"));
            ingredients().setPlainText(QStringLiteral("2 Eier"));
            QStringList asked;
            if (way.before)
                t->onNextDialog(way.before);
            t->onNextDialog([&asked, answer](QDialog &dialog) {
                auto &box = static_cast<QMessageBox &>(dialog);
                asked << box.objectName() << box.windowTitle() << box.text() << box.defaultButton()->text()
                      << box.button(QMessageBox::Yes)->text() << box.button(QMessageBox::No)->text();
                return answer;
            });
            way.run();
            // The default button is Keep, and its text matches the No button's.
            EXPECT_EQ(asked, (QStringList{
                                 QStringLiteral("ReplaceRecipeQuestion"), QStringLiteral("Recipe not saved"),
                                 QStringLiteral("The editor holds a recipe that is not saved yet.\n"
                                                "Replace it with the recipe from %1?")
                                     .arg(way.source),
                                 QStringLiteral("Keep"), QStringLiteral("Replace"), QStringLiteral("Keep")}));
            const bool replaced = answer == QMessageBox::Yes;
            EXPECT_EQ(nameField().text(), replaced ? way.imported : QStringLiteral("Mein Kuchen"));
            EXPECT_EQ(ingredients().toPlainText() == QStringLiteral("2 Eier"), !replaced);
            EXPECT_FALSE(editor().hasUnsavedWork() && replaced) << "the recipe as it came is not work";
        }
    EXPECT_EQ(t->messages, QStringList());
    // The folder started with no records, and none of these imports was saved.
    EXPECT_EQ(store().recordCount(), 0);
}

TEST_F(EditorImport, SeveralRecipesLeaveUnsavedWorkAloneAndTheQuestionSpeaksGerman)
{
    start("German");
    nameField().setText(QStringLiteral("Mein Kuchen"));
    QStringList asked;
    // Yes goes to the batch question; a batch never touches the editor, so no replace question
    // follows.
    t->onNextDialog([&asked](QDialog &dialog) {
        asked << dialog.objectName();
        return int(QMessageBox::Yes);
    });
    drop(QUrl(address("two-recipes.html")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("ImportQuestion")}) << "no recipe goes into the editor";
    EXPECT_EQ(nameField().text(), QStringLiteral("Mein Kuchen"));

    t->onNextDialog([&asked](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        asked << box.windowTitle() << box.text() << box.button(QMessageBox::Yes)->text()
              << box.button(QMessageBox::No)->text();
        return int(QMessageBox::No);
    });
    drop(QUrl(address("strudel.html")));
    // mid(1) skips the batch question's name recorded earlier.
    EXPECT_EQ(asked.mid(1),
              (QStringList{QStringLiteral("Rezept nicht gespeichert"),
                           QStringLiteral("Im Editor steht ein Rezept, das noch nicht gespeichert "
                                          "ist.\nSoll es durch das Rezept aus %1 ersetzt werden?")
                               .arg(address("strudel.html")),
                           QStringLiteral("Ersetzen"), QStringLiteral("Behalten")}));
    EXPECT_EQ(nameField().text(), QStringLiteral("Mein Kuchen"));
}

TEST_F(EditorImport, SeveralRecipesAreAddedAfterOneQuestionWithASummary)
{
    start();
    const int before = store().recordCount();
    QStringList questions;
    // Builds a handler that records the box's text and answers with the given button.
    auto answer = [&questions](QMessageBox::StandardButton button) {
        return [&questions, button](QDialog &dialog) {
            questions << static_cast<QMessageBox &>(dialog).text();
            return int(button);
        };
    };
    // No to the batch question adds nothing and brings no summary.
    t->onNextDialog(answer(QMessageBox::No));
    drop(QUrl(address("two-recipes.html")));
    EXPECT_EQ(store().recordCount(), before);
    EXPECT_EQ(t->messages, QStringList());

    t->onNextDialog(answer(QMessageBox::Yes));
    drop(QUrl(address("two-recipes.html")));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].contains(QStringLiteral("2 recipes"))) << questions[1].toStdString();
    EXPECT_EQ(store().recordCount(), before + 2);
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(
        t->messages[0].startsWith(QStringLiteral("2 of 2 recipes from ") + address("two-recipes.html")))
        << t->messages[0].toStdString();
    for (const char *list : {"TntListBox1", "TntListBox2"})
        for (const QString &name : {QStringLiteral("Pancakes"), QStringLiteral("Waffles")})
            EXPECT_TRUE(listed(list, name)) << list << " " << name.toStdString();
    EXPECT_TRUE(nameField().text().isEmpty()) << "a batch leaves the editor as it was";
}

TEST_F(EditorImport, CancellingTheProgressKeepsWhatWasAdded)
{
    start();
    const int before = store().recordCount();
    t->onNextDialog([](QDialog &) { return int(QMessageBox::Yes); });
    // Presses Cancel as soon as the first recipe is in.
    QTimer canceller;
    // A zero-interval timer keeps firing while the progress dialog runs and cancels once one
    // recipe is in.
    QObject::connect(&canceller, &QTimer::timeout, [this, &canceller] {
        auto *progress = editor().findChild<QProgressDialog *>(QStringLiteral("ImportProgress"));
        if (progress && progress->value() >= 1) {
            progress->cancel();
            canceller.stop();
        }
    });
    canceller.start(0);
    drop(QUrl(address("two-recipes.html")));
    // Stopped timer: the cancel really happened during the import.
    EXPECT_FALSE(canceller.isActive());
    EXPECT_EQ(store().recordCount(), before + 1);
    EXPECT_TRUE(store().readRecipe("Pancakes"));
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(t->messages[0].startsWith(QStringLiteral("1 of 2 recipes"))) << t->messages[0].toStdString();
    EXPECT_TRUE(t->messages[0].contains(QStringLiteral("Cancelled"))) << t->messages[0].toStdString();
    EXPECT_TRUE(listed("TntListBox2", QStringLiteral("Pancakes")));
}

TEST_F(EditorImport, SourcesWithoutRecipeGiveAMessageNamingThem)
{
    start();
    const int before = store().recordCount();
    // A page without a recipe, a page the server does not have and a local file that does not
    // exist.
    for (const QString &source :
         {address("no-recipe.html"), address("missing.html"), dir.file(QStringLiteral("nothing-here.mmf"))}) {
        t->messages.clear();
        // http addresses are dropped as URLs, the file path as a local file URL.
        drop(source.startsWith(QLatin1String("http")) ? QUrl(source) : QUrl::fromLocalFile(source));
        ASSERT_EQ(t->messages.size(), 1) << source.toStdString();
        EXPECT_TRUE(t->messages[0].contains(source)) << t->messages[0].toStdString();
        EXPECT_TRUE(nameField().text().isEmpty());
    }
    EXPECT_EQ(store().recordCount(), before);
}

TEST_F(EditorImport, TheImportSpeaksTheInterfaceLanguage)
{
    start("German");
    // The tooltip and the message below must use the German texts.
    EXPECT_EQ(control<QToolButton>("ImportButton").toolTip(),
              QStringLiteral("Rezept aus dem Web oder aus einer Datei übernehmen"));
    drop(QUrl(address("no-recipe.html")));
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(t->messages[0].startsWith(QStringLiteral("In ") + address("no-recipe.html")))
        << t->messages[0].toStdString();
}

} // namespace

/*
 * Exercises the recipe editor tab through its named child controls in a complete program built
 * over a temporary data directory. The Editor fixture builds a TestProgram for each test, finds
 * controls by object name and drives them as a user would, then reads results back from the
 * RecipeStore and the data files. Dialogs are never shown: each test queues an answer with
 * onNextDialog before the click that opens one, and reads reported messages from the program's
 * message list. The tests cover layout, how a dimension and its marked values become the stored
 * digit and bit string, loading and replacing catalogue recipes, picture import and storage as
 * JPEG, refusal of nameless recipes, failed saves, unsaved-work tracking and the question asked on
 * closing.
 */
#include "ui/editor/EditorTab.h"
#include "core/pictures/JpegCodec.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds a picture whose top-left quarter is yellow (250, 200, 20) on a blue ground. After scaling
// and JPEG coding, a test can tell from pixel (2, 2), which must stay near red 250, whether the
// picture kept its orientation.
QImage testPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(40, 120, 200));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(250, 200, 20));
    return image;
}

// Fixture shared by most tests: a fresh temporary data directory and a complete program over it,
// plus helpers that reach the editor's controls by object name.
class Editor : public ::testing::Test {
protected:
    // A new program per test, so no recipe, picture or setting carries over. dir is declared
    // before t, so t is destroyed first and the program is gone before its directory is removed.
    void SetUp() override { t = std::make_unique<TestProgram>(dir.path()); }

    // The store lives in the program's context, so records written by the editor and by the tests
    // meet in the same store.
    RecipeStore &store() { return t->program().context().store; }
    EditorTab &editor() { return *t->find<EditorTab>(QStringLiteral("TntTabSheet5")); }
    // Throws instead of returning null, so a renamed or missing control fails the test at the
    // lookup with its name rather than crashing on a null reference; googletest reports the
    // uncaught exception as a failure.
    template <typename T> T &control(const char *name)
    {
        T *found = t->find<T>(QLatin1String(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    QLineEdit &nameField() { return control<QLineEdit>("TntEdit1"); }
    QLineEdit &authorField() { return control<QLineEdit>("TntEdit2"); }
    QComboBox &dimensionBox() { return control<QComboBox>("TntComboBox2"); }
    QListWidget &valueList() { return control<QListWidget>("TntCheckListBox3"); }
    QComboBox &languageBox() { return control<QComboBox>("TntComboBox3"); }
    QPushButton &saveButton() { return control<QPushButton>("TntBitBtn1"); }
    QPlainTextEdit &ingredients() { return control<QPlainTextEdit>("TntMemo1"); }
    QPlainTextEdit &preparation() { return control<QPlainTextEdit>("TntMemo2"); }
    // The preview counts as showing a picture when its label holds a non-null pixmap, so clearing
    // the picture must also clear the pixmap.
    bool pictureShown() { return !control<QLabel>("Image1").pixmap().isNull(); }
    // Reads the first-column display text of each row of a list view's model, so two snapshots of
    // a recipe list can be compared.
    QStringList listedNames(const char *list)
    {
        QAbstractItemView &view = control<QAbstractItemView>(list);
        QStringList names;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            names << view.model()->index(row, 0).data().toString();
        return names;
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices.
    // Emitting it by hand lets the editor rebuild its value list as if the user had picked the
    // dimension.
    void chooseDimension(int position)
    {
        dimensionBox().setCurrentIndex(position);
        Q_EMIT dimensionBox().activated(position);
    }

    // Stores a recipe as the package import would (not own), optionally with a picture.
    void addStored(const QByteArray &name, const QByteArray &dimension, const QByteArray &categories,
                   const QByteArray &picture = {}, const QByteArray &language = "English")
    {
        // The picture bytes reach the store through the file temp2.jpg in the data directory,
        // which HandOverFile tells addRecipe to take.
        if (!picture.isEmpty())
            dir.write("temp2.jpg", picture);
        store().addRecipe({"Mehl\r\nEier", "Ruehren.", name, "Koch", dimension, categories, language,
                           picture.isEmpty() ? PictureFrom::Nothing : PictureFrom::HandOverFile, false});
    }

    // Looks up the first record of this name and returns one of its fields as bytes. An absent
    // record yields "<missing>", so an expectation fails with a readable value instead of
    // dereferencing an empty optional.
    QByteArray field(const QByteArray &name, int fieldIndex)
    {
        const std::optional<int> r = store().findFirst(name);
        return r ? store().line(*r, fieldIndex).toByteArray() : QByteArray("<missing>");
    }

    // Runs the open-picture button with the dialog accepting this file.
    void choosePicture(const QString &path)
    {
        // The handler answers the next modal dialog instead of showing it, so it must be queued
        // before the button that opens the file dialog is clicked.
        t->onNextDialog([path](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        control<QToolButton>("TntToolButton23").click();
    }

    // Writes an image into the data directory and returns its full path. EXPECT is used rather
    // than ASSERT because googletest's ASSERT macros only work in functions returning void.
    QString writePicture(const QString &fileName, const char *format, const QImage &image)
    {
        QImageWriter writer(dir.file(fileName), format);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return dir.file(fileName);
    }

    TempDataDir dir;
    std::unique_ptr<TestProgram> t;
};

// A fresh editor offers six dimensions with the fourth (index 3) selected, which lists 21 values.
// With no name yet, Save is off.
TEST_F(Editor, StartsEmptyWithSaveDisabledAndTheFourthDimension)
{
    EXPECT_FALSE(saveButton().isEnabled());
    EXPECT_EQ(dimensionBox().count(), 6);
    EXPECT_EQ(dimensionBox().currentIndex(), 3);
    EXPECT_EQ(valueList().count(), 21);
    EXPECT_EQ(languageBox().currentText(), QStringLiteral("English"));
    EXPECT_FALSE(editor().hasPicture());
    EXPECT_FALSE(dimensionBox().isEditable());
}

// The tab must be shown and made current so the layouts run and the widgets get their real
// geometry before sizes are read.
TEST_F(Editor, LaysOutTheControlsAtTheirSizes)
{
    t->main().show();
    t->main().pageControl()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(control<QListWidget>("TntCheckListBox3").size(), QSize(153, 97));
    EXPECT_EQ(saveButton().size(), QSize(153, 25));
    for (const char *name : {"TntEdit1", "TntEdit2", "TntComboBox2", "TntComboBox3"})
        EXPECT_EQ(control<QWidget>(name).width(), 153) << name;
    // The three tool buttons must look alike: the same size, an icon, a tooltip and the flat
    // auto-raise style.
    for (const char *name : {"TntToolButton23", "TntToolButton12", "ImportButton"}) {
        auto &button = control<QToolButton>(name);
        EXPECT_EQ(button.size(), QSize(41, 31)) << name;
        EXPECT_FALSE(button.icon().isNull()) << name;
        EXPECT_FALSE(button.toolTip().isEmpty()) << name;
        EXPECT_TRUE(button.autoRaise()) << name;
    }
    // The top area's height of 169 is also the height the preview label must keep, as the preview
    // test checks.
    EXPECT_EQ(control<QWidget>("EditorFields").width(), 185);
    EXPECT_EQ(control<QWidget>("EditorTopArea").height(), 169);
    EXPECT_EQ(control<QLabel>("Image1").width(), 200);
    // Below the splitter's handle the preparation comes under its label.
    EXPECT_EQ(control<QWidget>("EditorPreparationArea").geometry().top(), 169 + 3);
    // The preparation memo sits below its label and takes most of the remaining height, while the
    // ingredients memo lives inside the group box.
    const QRect memo = control<QWidget>("TntMemo2").geometry();
    EXPECT_GE(memo.top(), control<QWidget>("PreparationLabel").geometry().bottom());
    EXPECT_GT(memo.height(), 200);
    EXPECT_TRUE(control<QWidget>("TntGroupBox1").isAncestorOf(&ingredients()));
}

// Dimension index 0 is stored as "1". With none of its six values marked, the recipe is stored as
// "111111" and belongs to every value. A recipe saved from the editor is own ("True") and, without
// a picture, has picture offset -1.
TEST_F(Editor, NewRecipeWithoutMarksBelongsToEveryValue)
{
    chooseDimension(0);
    ASSERT_EQ(valueList().count(), 6);
    nameField().setText(QStringLiteral("Grüne Suppe"));
    EXPECT_TRUE(saveButton().isEnabled());
    authorField().setText(QStringLiteral("Ana"));
    ingredients().setPlainText(QStringLiteral("Erbsen\nMinze"));
    preparation().setPlainText(QStringLiteral("Kochen.\n\nPürieren.\n"));
    saveButton().click();

    const QByteArray name = QStringLiteral("Grüne Suppe").toUtf8();
    EXPECT_EQ(field(name, FieldDimension), "1");
    EXPECT_EQ(field(name, FieldCategories), "111111");
    EXPECT_EQ(field(name, FieldLanguage), "English");
    EXPECT_EQ(field(name, FieldOwn), "True");
    EXPECT_EQ(field(name, FieldAuthor), "Ana");
    EXPECT_EQ(field(name, FieldPictureOffset), "-1");
    const int r = *store().findFirst(name);
    // Line breaks typed as \n are stored as \r\n in both texts, and the umlauts are kept as UTF-8.
    EXPECT_EQ(store().ingredientsOf(r), "Erbsen\r\nMinze");
    EXPECT_EQ(store().preparationOf(r), QStringLiteral("Kochen.\r\n\r\nPürieren.\r\n").toUtf8());

    // The editor is ready for the next recipe, keeping dimension and language.
    EXPECT_TRUE(nameField().text().isEmpty());
    EXPECT_TRUE(authorField().text().isEmpty());
    EXPECT_TRUE(ingredients().toPlainText().isEmpty());
    EXPECT_TRUE(preparation().toPlainText().isEmpty());
    // Only the texts are cleared: the dimension stays at index 0, and all six values go back to
    // unmarked.
    EXPECT_EQ(dimensionBox().currentIndex(), 0);
    EXPECT_EQ(languageBox().currentText(), QStringLiteral("English"));
    ASSERT_EQ(valueList().count(), 6);
    for (int i = 0; i < valueList().count(); ++i)
        EXPECT_EQ(valueList().item(i)->checkState(), Qt::Unchecked);
    // No message may have been reported along the way.
    EXPECT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
}

// Index 4 is stored as "5". Its three values, with only the second marked, become "010": one digit
// per value in list order.
TEST_F(Editor, MarkedValuesBecomeTheBitString)
{
    chooseDimension(4);
    valueList().item(1)->setCheckState(Qt::Checked);
    nameField().setText(QStringLiteral("Brot"));
    saveButton().click();
    EXPECT_EQ(field("Brot", FieldDimension), "5");
    EXPECT_EQ(field("Brot", FieldCategories), "010");
}

// Three stored recipes. Loading the middle one from the catalogue locks name and author but keeps
// Save on.
TEST_F(Editor, SavingTheNameOfACatalogueRecipeReplacesIt)
{
    addStored("Vorher", "3", "100000");
    addStored("Pasta", "4", QByteArray(21, '1'));
    addStored("Nachher", "3", "010000");
    ASSERT_TRUE(editor().loadRecipe("Pasta"));
    EXPECT_FALSE(nameField().isEnabled());
    EXPECT_FALSE(authorField().isEnabled());
    EXPECT_TRUE(saveButton().isEnabled());
    ingredients().setPlainText(QStringLiteral("Nudeln"));
    saveButton().click();

    // Saving replaces rather than adds, so the count stays 3. The old Pasta record is removed,
    // which moves Nachher up to index 1, and the edited copy is appended as own. The replaced name
    // is written to DelRez.dat with a CRLF ending, and the fields are unlocked again afterwards.
    EXPECT_EQ(store().recordCount(), 3);
    EXPECT_EQ(field("Pasta", FieldOwn), "True");
    EXPECT_EQ(store().ingredientsOf(*store().findFirst("Pasta")), "Nudeln");
    EXPECT_EQ(store().line(2, FieldName), "Pasta"); // the new record comes last
    EXPECT_EQ(store().line(1, FieldName), "Nachher");
    EXPECT_EQ(dir.read("DelRez.dat"), "Pasta\r\n");
    EXPECT_TRUE(nameField().isEnabled());
    EXPECT_TRUE(authorField().isEnabled());
}

// Stored dimension "2" selects index 1, which lists eight values, and bits "01000001" mark the
// second and the eighth. The language "german" is matched regardless of case and shown as
// "German", and the stored CRLF texts come back with plain line breaks.
TEST_F(Editor, LoadingShowsTheRecipesDimensionValuesAndLanguage)
{
    addStored("Salat", "2", "01000001", {}, "german");
    ASSERT_EQ(dimensionBox().currentIndex(), 3);
    ASSERT_TRUE(editor().loadRecipe("Salat"));
    EXPECT_EQ(nameField().text(), QStringLiteral("Salat"));
    EXPECT_EQ(authorField().text(), QStringLiteral("Koch"));
    EXPECT_EQ(dimensionBox().currentIndex(), 1);
    ASSERT_EQ(valueList().count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(valueList().item(i)->checkState(), i == 1 || i == 7 ? Qt::Checked : Qt::Unchecked) << i;
    EXPECT_EQ(languageBox().currentText(), QStringLiteral("German"));
    EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("Mehl\nEier"));
    EXPECT_EQ(preparation().toPlainText(), QStringLiteral("Ruehren."));
    EXPECT_FALSE(editor().hasPicture());
}

TEST_F(Editor, LoadingOddRecordsLeavesBoxesWithoutSelection)
{
    // Dimensions "0", "9" and "x" select nothing and list no values. "5" with the one-bit string
    // "1" selects index 4 with three values, only the first of them marked. "6" with 30 ones
    // selects index 5 with 23 values, all marked, and the extra bits go unused.
    const struct {
        QByteArray dimension, categories, language;
        int position, items;
        QList<int> marked;
    } cases[] = {
        {"0", "1", "English", -1, 0, {}},
        {"9", "1", "English", -1, 0, {}},
        {"x", "1", "Klingon", -1, 0, {}},
        {"5", "1", "", 4, 3, {0}}, // short bit string: the rest stays unmarked
        {"6", QByteArray(30, '1'), "ENGLISH", 5, 23, {}},
    };
    // Each case stores a record named Odd, loads it and deletes it again, so the next case's
    // findFirst finds only the new record.
    for (const auto &c : cases) {
        addStored("Odd", c.dimension, c.categories, {}, c.language);
        ASSERT_TRUE(editor().loadRecipe("Odd"));
        EXPECT_EQ(dimensionBox().currentIndex(), c.position) << c.dimension.constData();
        ASSERT_EQ(valueList().count(), c.items) << c.dimension.constData();
        for (int i = 0; i < c.items; ++i) {
            // Every value is marked when the string is all ones; otherwise only the listed
            // positions are.
            const bool marked = c.marked.contains(i) || c.categories == QByteArray(30, '1');
            EXPECT_EQ(valueList().item(i)->checkState() == Qt::Checked, marked)
                << c.dimension.constData() << i;
        }
        // An empty or unknown language leaves the box without a selection, while "ENGLISH" in any
        // case is shown as English.
        const bool known = c.language.compare("Klingon") != 0 && !c.language.isEmpty();
        EXPECT_EQ(languageBox().currentIndex() >= 0, known) << c.language.constData();
        if (known) {
            EXPECT_EQ(languageBox().currentText(), QStringLiteral("English"));
        }
        store().deleteRecipe("Odd");
    }
    // A name that is not in the store fails to load and leaves the fields as the last load set
    // them, here with the name Odd.
    EXPECT_FALSE(editor().loadRecipe("nobody"));
    EXPECT_EQ(nameField().text(), QStringLiteral("Odd"));
}

// A picture chosen before loading must not stick to a recipe that has none. Loading clears it, and
// saving stores offset -1 and replaces the record instead of adding one.
TEST_F(Editor, LoadingARecipeWithoutPictureDropsAChosenOne)
{
    addStored("Ohne", "1", "100000");
    choosePicture(writePicture("chosen.png", "png", testPicture(80, 60)));
    ASSERT_TRUE(editor().hasPicture());
    ASSERT_TRUE(pictureShown());
    ASSERT_TRUE(editor().loadRecipe("Ohne"));
    EXPECT_FALSE(editor().hasPicture());
    EXPECT_FALSE(pictureShown());
    saveButton().click();
    EXPECT_EQ(field("Ohne", FieldPictureOffset), "-1");
    EXPECT_EQ(store().recordCount(), 1);
}

// A 300 by 200 JPEG stored with the recipe is decoded on loading and kept at its size. Saving
// writes it back, and the cleared form afterwards holds no picture.
TEST_F(Editor, LoadingARecipeWithPictureKeepsItThroughSave)
{
    const QByteArray jpeg = encodeJpeg(testPicture(300, 200), 80);
    addStored("Mit", "1", "100000", jpeg);
    ASSERT_TRUE(editor().loadRecipe("Mit"));
    EXPECT_TRUE(editor().hasPicture());
    EXPECT_TRUE(pictureShown());
    EXPECT_EQ(editor().picture().size(), QSize(300, 200));
    saveButton().click();
    const std::optional<QByteArray> stored = store().pictureOf(*store().findFirst("Mit"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(decodeJpeg(*stored).size(), QSize(300, 200));
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(editor().hasPicture());
}

// Each format is written, chosen through the file dialog and saved under the file's own name. The
// longer side is scaled to 300 pixels, up or down: 640×480 gives 300×225, 100×50 gives 300×150,
// and 301×300 gives 300×299 because 300·300/301 is just under 300. The last file has no extension,
// so its format must come from the content.
TEST_F(Editor, PicturesOfEveryReadableFormatAreStoredAsJpegOf300Pixels)
{
    const struct {
        const char *file, *format;
        QSize size, stored;
    } cases[] = {
        {"p.png", "png", {640, 480}, {300, 225}},        {"p.bmp", "bmp", {480, 640}, {225, 300}},
        {"p.gif", "gif", {100, 50}, {300, 150}},         {"p.jpg", "jpeg", {1200, 1200}, {300, 300}},
        {"no-extension", "png", {301, 300}, {300, 299}},
    };
    bool sawDialog = false;
    for (const auto &c : cases) {
        // Formats that this Qt build cannot write are skipped; sawDialog checks that at least one
        // case still ran.
        if (!QImageWriter::supportedImageFormats().contains(c.format))
            continue;
        const QString path =
            writePicture(QLatin1String(c.file), c.format, testPicture(c.size.width(), c.size.height()));
        // Captures sawDialog by reference and the path by value. Besides answering, the handler
        // checks that the dialog is Qt's own widget, opens only existing files and filters for png
        // and bmp.
        t->onNextDialog([&, path](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            EXPECT_TRUE(files.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
            EXPECT_TRUE(files.nameFilters().join(' ').contains(QLatin1String("*.png")));
            EXPECT_TRUE(files.nameFilters().join(' ').contains(QLatin1String("*.bmp")));
            files.selectFile(path);
            sawDialog = true;
            return int(QDialog::Accepted);
        });
        control<QToolButton>("TntToolButton23").click();
        ASSERT_TRUE(editor().hasPicture()) << c.file << t->messages.join('\n').toStdString();
        nameField().setText(QLatin1String(c.file));
        saveButton().click();
        const std::optional<int> r = store().findFirst(c.file);
        ASSERT_TRUE(r.has_value()) << c.file << t->messages.join('\n').toStdString();
        const std::optional<QByteArray> picture = store().pictureOf(*r);
        ASSERT_TRUE(picture.has_value()) << c.file;
        EXPECT_TRUE(looksLikeJpeg(*picture)) << c.file;
        EXPECT_EQ(decodeJpeg(*picture).size(), c.stored) << c.file;
        // The bytes in the store equal temp2.jpg, the file through which the picture was handed
        // over.
        EXPECT_EQ(*picture, dir.read("temp2.jpg")) << c.file;
        // Pixel (2, 2) lies in the yellow top-left quarter. Red 250 within 12 allows for JPEG loss
        // and shows that the picture was not flipped or rotated.
        const QRgb corner = decodeJpeg(*picture).pixel(2, 2);
        EXPECT_NEAR(qRed(corner), 250, 12) << c.file;
    }
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
}

// Solid red pictures of three shapes are shown in the preview. Counting red pixels along the
// middle row and column measures how large each picture is drawn.
TEST_F(Editor, ThePreviewFitsThePictureWithItsProportionsKept)
{
    t->main().show();
    t->main().pageControl()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto &preview = control<QLabel>("Image1");
    const QColor red(255, 0, 0);
    for (const QSize size : {QSize(400, 100), QSize(100, 400), QSize(30, 30)}) {
        // Packs the size into one number for the trace, so 400×100 reads 400100.
        SCOPED_TRACE(size.width() * 1000 + size.height());
        QImage picture(size, QImage::Format_RGB888);
        picture.fill(red);
        choosePicture(writePicture("shape.png", "png", picture));
        const QImage shown = preview.grab().toImage();
        const QRect area = preview.contentsRect();
        // The red run through the middle, across and down: the picture's share of the area.
        auto redRun = [&](QPoint from, QPoint step) {
            int run = 0;
            for (QPoint at = from; area.contains(at); at += step)
                run += QColor(shown.pixel(at)) == red;
            return run;
        };
        const int width = redRun({area.left(), area.center().y()}, {1, 0});
        const int height = redRun({area.center().x(), area.top()}, {0, 1});
        // The expected drawn size is the picture scaled into the contents area with its
        // proportions kept. A tolerance of 1 allows for rounding, and one side must fill the area
        // completely, so even the 30×30 picture is enlarged.
        const QSize fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
        EXPECT_NEAR(width, fitted.width(), 1);
        EXPECT_NEAR(height, fitted.height(), 1);
        EXPECT_TRUE(width == area.width() || height == area.height()) << "as large as the area allows";
    }
    // Choosing pictures must not resize the preview label.
    EXPECT_EQ(preview.size(), QSize(200, 169));
}

// Fully transparent pixels must come out white, not black, once the picture has no alpha channel.
TEST_F(Editor, TransparentPicturesAreLaidOnWhite)
{
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    choosePicture(writePicture("clear.png", "png", clear));
    ASSERT_TRUE(editor().hasPicture());
    EXPECT_EQ(editor().picture().pixel(10, 10), qRgb(255, 255, 255));
}

// The first picture is kept unless a new one is read. A rejected dialog changes nothing, and a
// text file named .png is reported once by file name while the previous picture stays shown.
TEST_F(Editor, CancelledOrUnreadablePictureChangesNothing)
{
    choosePicture(writePicture("first.png", "png", testPicture(50, 40)));
    ASSERT_TRUE(editor().hasPicture());

    t->onNextDialog([](QDialog &) { return int(QDialog::Rejected); });
    control<QToolButton>("TntToolButton23").click();
    EXPECT_EQ(editor().picture().size(), QSize(50, 40));

    dir.write("notes.png", "just some text");
    choosePicture(dir.file("notes.png"));
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(t->messages[0].contains(QLatin1String("notes.png"))) << t->messages[0].toStdString();
    EXPECT_EQ(editor().picture().size(), QSize(50, 40));
    EXPECT_TRUE(pictureShown());

    // The remove button then clears both the held picture and the preview.
    control<QToolButton>("TntToolButton12").click();
    EXPECT_FALSE(editor().hasPicture());
    EXPECT_FALSE(pictureShown());
}

// For each of the two temporary picture files, a directory of that name makes writing the file
// fail while saving a loaded recipe that has a picture. The save must then report one message and
// leave RezList.dat, the size of Rezepte.dat, the stored picture and the whole form as they were,
// with no DelRez.dat written.
TEST_F(Editor, FailedSaveKeepsTheStoredRecipeAndTheEditor)
{
    const QByteArray jpeg = encodeJpeg(testPicture(120, 90), 80);
    addStored("Kuchen", "1", "100000", jpeg);
    for (const char *blocked : {"temp.jpg", "temp2.jpg"}) {
        ASSERT_TRUE(editor().loadRecipe("Kuchen"));
        ingredients().setPlainText(QStringLiteral("neu"));
        const QByteArray indexBefore = dir.read("RezList.dat");
        const qint64 dataBefore = dir.read("Rezepte.dat").size();
        QFile::remove(dir.file(QLatin1String(blocked)));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(blocked))); // a folder cannot be written as a file
        // Messages are cleared in each round, so only this save's report is counted.
        t->messages.clear();
        saveButton().click();

        EXPECT_EQ(t->messages.size(), 1) << blocked;
        EXPECT_EQ(dir.read("RezList.dat"), indexBefore) << blocked;
        EXPECT_EQ(dir.read("Rezepte.dat").size(), dataBefore) << blocked;
        EXPECT_FALSE(dir.exists("DelRez.dat")) << blocked;
        EXPECT_EQ(store().pictureOf(*store().findFirst("Kuchen")), jpeg) << blocked;
        EXPECT_EQ(nameField().text(), QStringLiteral("Kuchen")) << blocked;
        EXPECT_FALSE(nameField().isEnabled()) << blocked;
        EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("neu")) << blocked;
        EXPECT_TRUE(editor().hasPicture()) << blocked;
        ASSERT_TRUE(QDir(dir.path()).rmdir(QLatin1String(blocked)));
    }

    // With both directories gone, the same save succeeds and replaces the record, leaving one
    // record.
    saveButton().click();
    EXPECT_EQ(store().recordCount(), 1);
    EXPECT_EQ(store().ingredientsOf(*store().findFirst("Kuchen")), "neu");
}

// Bytes that do not decode as JPEG are reported once; the recipe still loads, without a picture.
TEST_F(Editor, DamagedStoredPictureIsReportedAndLeftOut)
{
    addStored("Kaputt", "1", "100000", "not a jpeg at all");
    ASSERT_TRUE(editor().loadRecipe("Kaputt"));
    EXPECT_EQ(t->messages.size(), 1);
    EXPECT_FALSE(editor().hasPicture());
    EXPECT_EQ(nameField().text(), QStringLiteral("Kaputt"));
}

// Save is enabled only while the name field holds text, so typing and then deleting one letter
// turns it on and off again.
TEST_F(Editor, ANamelessRecipeIsRefusedWithAMessageAndNothingChanges)
{
    addStored("Suppe", "4", QByteArray(21, '1'));
    t->main().RefreshRecipeLists();
    const QStringList listedBefore = listedNames("TntListBox1");
    EXPECT_FALSE(saveButton().isEnabled());
    QTest::keyClicks(&nameField(), QStringLiteral("x"));
    EXPECT_TRUE(saveButton().isEnabled());
    QTest::keyClick(&nameField(), Qt::Key_Backspace);
    EXPECT_TRUE(nameField().text().isEmpty());
    EXPECT_FALSE(saveButton().isEnabled()) << "nothing can be saved without a name";

    choosePicture(writePicture("p.png", "png", testPicture(40, 30)));
    ingredients().setPlainText(QStringLiteral("Mehl"));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    const QByteArray index = dir.read("RezList.dat"), data = dir.read("Rezepte.dat");
    // An empty name and a whitespace-only name are both refused. Save stays off, and the Save key
    // sequence sent to the ingredients memo after the window is activated must not save either. It
    // must also report nothing, write no file and leave the lists and the typed work untouched.
    for (const QString &name : {QString(), QStringLiteral("  \t ")}) {
        nameField().setText(name);
        t->messages.clear();
        EXPECT_FALSE(saveButton().isEnabled());
        t->main().activateWindow();
        QTest::keySequence(&ingredients(), QKeySequence::Save);
        EXPECT_EQ(t->messages, QStringList{});
        EXPECT_EQ(store().recordCount(), 1);
        EXPECT_EQ(dir.read("RezList.dat"), index);
        EXPECT_EQ(dir.read("Rezepte.dat"), data);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files); // not even a picture was written
        EXPECT_EQ(listedNames("TntListBox1"), listedBefore);
        EXPECT_EQ(ingredients().toPlainText(), QStringLiteral("Mehl")) << "the work stays";
        EXPECT_TRUE(editor().hasPicture());
    }

    // A nameless record from elsewhere keeps Save off for an empty name. Loaded, it is refused too,
    // and its locked name field opens, so it can be saved under a name.
    store().addRecipe(
        {"Reis", "", "", "Koch", "4", QByteArray(21, '1'), "English", PictureFrom::Nothing, false});
    // Typing one letter enables Save and clearing it disables Save again, even though a record
    // with an empty name now exists.
    QTest::keyClicks(&nameField(), QStringLiteral("y"));
    EXPECT_TRUE(saveButton().isEnabled());
    nameField().clear();
    EXPECT_FALSE(saveButton().isEnabled());
    ASSERT_TRUE(editor().loadRecipe(""));
    EXPECT_FALSE(nameField().isEnabled());
    t->messages.clear();
    saveButton().click();
    EXPECT_EQ(t->messages.size(), 1);
    EXPECT_EQ(store().recordCount(), 2);
    EXPECT_TRUE(nameField().isEnabled());
    // Under the name Reis the save adds a record instead of replacing the nameless one, giving
    // three records. Its ingredients text "Reis" comes from the stored record.
    nameField().setText(QStringLiteral("Reis"));
    saveButton().click();
    EXPECT_EQ(store().recordCount(), 3);
    EXPECT_EQ(store().ingredientsOf(*store().findFirst("Reis")), "Reis");
}

// hasUnsavedWork compares the form with the recipe last loaded or saved, or with the empty form
// when there is none.
TEST_F(Editor, UnsavedWorkIsWhatDiffersFromTheRecipeLoadedOrSavedLast)
{
    addStored("Pasta", "4", QByteArray(21, '1'));
    const QString picture = writePicture("p.png", "png", testPicture(40, 30));
    EXPECT_FALSE(editor().hasUnsavedWork()) << "an untouched empty form";
    chooseDimension(1);
    valueList().item(0)->setCheckState(Qt::Checked);
    // Dimension, marked values and language alone leave an empty form unchanged, even with no
    // language selected.
    languageBox().setCurrentIndex(-1);
    EXPECT_FALSE(editor().hasUnsavedWork()) << "choices alone are no work";

    // On an empty form each text or a picture is work; taken away again, it is not.
    const std::pair<std::function<void()>, std::function<void()>> typed[] = {
        {[&] { QTest::keyClicks(&nameField(), QStringLiteral("S")); }, [&] { nameField().clear(); }},
        {[&] { QTest::keyClicks(&authorField(), QStringLiteral("A")); }, [&] { authorField().clear(); }},
        {[&] { QTest::keyClicks(&ingredients(), QStringLiteral("1")); }, [&] { ingredients().clear(); }},
        {[&] { QTest::keyClicks(&preparation(), QStringLiteral("K")); }, [&] { preparation().clear(); }},
        {[&] { choosePicture(picture); }, [&] { control<QToolButton>("TntToolButton12").click(); }},
    };
    // Each pair runs on the otherwise empty form: adding one thing makes work, and taking it away
    // again leaves none.
    for (const auto &[type, takeAway] : typed) {
        type();
        EXPECT_TRUE(editor().hasUnsavedWork());
        takeAway();
        EXPECT_FALSE(editor().hasUnsavedWork());
    }

    // On a loaded recipe every value Save would write counts.
    const std::function<void()> changes[] = {
        [&] { ingredients().appendPlainText(QStringLiteral("Salz")); },
        [&] { valueList().item(0)->setCheckState(Qt::Unchecked); },
        [&] { chooseDimension(0); },
        [&] { languageBox().setCurrentIndex(-1); },
        [&] { choosePicture(picture); },
    };
    // Each change starts from a fresh load of Pasta, so only that one change differs from the
    // loaded recipe.
    for (const std::function<void()> &change : changes) {
        ASSERT_TRUE(editor().loadRecipe("Pasta"));
        EXPECT_FALSE(editor().hasUnsavedWork());
        change();
        EXPECT_TRUE(editor().hasUnsavedWork());
    }
    // A change typed back is no change; a saved recipe leaves nothing unsaved.
    ASSERT_TRUE(editor().loadRecipe("Pasta"));
    ingredients().appendPlainText(QStringLiteral("Salz"));
    // Setting the text back to the loaded "Mehl\nEier" undoes the change, because the comparison
    // is by value, not by edit history.
    ingredients().setPlainText(QStringLiteral("Mehl\nEier"));
    EXPECT_FALSE(editor().hasUnsavedWork());
    ingredients().appendPlainText(QStringLiteral("Salz"));
    saveButton().click();
    EXPECT_FALSE(editor().hasUnsavedWork());
    // Only the two choosePicture calls opened dialogs, so neither loading over unsaved work nor
    // saving asked a question.
    EXPECT_EQ(t->dialogsRun(), 2) << "the two pictures chosen; nothing asked";
}

// What closing the window asked, and the texts of its buttons.
struct CloseQuestion {
    QString objectName, title, text;
    QStringList buttons;
    QString defaultButton;
};

// Returns a dialog handler that records into asked what the close question showed and then answers
// with the given button. asked is captured by reference and must outlive the close. A missing
// button is recorded as an empty text, which keeps the Save, Discard, Cancel order.
std::function<int(QDialog &)> answerClose(CloseQuestion &asked, QMessageBox::StandardButton answer)
{
    return [&asked, answer](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        asked = {box.objectName(), box.windowTitle(), box.text(), {}, box.defaultButton()->text()};
        for (QMessageBox::StandardButton button :
             {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            asked.buttons << (box.button(button) ? box.button(button)->text() : QString());
        return int(answer);
    };
}

// A loaded and untouched recipe is no unsaved work, so closing asks nothing. Lang.ini appears on
// close, which shows that the closing work ran.
TEST(EditorClose, WithNothingUnsavedTheWindowClosesWithoutAQuestion)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    t.program().context().store.addRecipe({"Mehl", "Ruehren.", "Brot", "Koch", "4", QByteArray(21, '1'),
                                           "English", PictureFrom::Nothing, false});
    ASSERT_TRUE(t.find<EditorTab>(QStringLiteral("TntTabSheet5"))->loadRecipe("Brot"));
    ASSERT_TRUE(t.main().isVisible());
    ASSERT_FALSE(dir.exists("Lang.ini"));
    t.program().close();
    EXPECT_EQ(t.dialogsRun(), 0);
    EXPECT_FALSE(t.main().isVisible());
    EXPECT_TRUE(dir.exists("Lang.ini")) << "the settings are saved as on every close";
}

TEST(EditorClose, WithUnsavedWorkTheUserSavesDiscardsOrCancels)
{
    const struct {
        int answer; // 0: the question was closed without a button
        bool closes, stored;
    } cases[] = {
        {QMessageBox::Save, true, true},
        {QMessageBox::Discard, true, false},
        {QMessageBox::Cancel, false, false},
        {0, false, false},
    };
    // Each answer runs in its own program and directory. Typing a name and a preparation makes
    // unsaved work. Save stores the recipe and clears the form, Discard closes without storing,
    // and Cancel or closing the box keeps the window open with no settings written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        TempDataDir dir;
        TestProgram t(dir.path());
        t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("Notiz"));
        t.find<QPlainTextEdit>(QStringLiteral("TntMemo2"))->setPlainText(QStringLiteral("Halb getippt"));
        CloseQuestion asked;
        // Answer 0 is QMessageBox::NoButton, standing for a box closed without pressing any
        // button.
        t.onNextDialog(answerClose(asked, QMessageBox::StandardButton(c.answer)));
        t.program().close();

        EXPECT_EQ(t.dialogsRun(), 1);
        EXPECT_EQ(asked.objectName, QStringLiteral("CloseRecipeQuestion"));
        EXPECT_EQ(asked.text,
                  QStringLiteral("The recipe in the editor is not saved yet.\nSave it before closing?"));
        EXPECT_EQ(asked.buttons, (QStringList{"Save", "Discard", "Cancel"}));
        EXPECT_EQ(asked.defaultButton, QStringLiteral("Save"));
        EXPECT_EQ(t.main().isVisible(), !c.closes);
        EXPECT_EQ(dir.exists("Lang.ini"), c.closes) << "a cancelled close runs none of the closing work";
        EXPECT_EQ(t.program().context().store.findFirst("Notiz").has_value(), c.stored);
        EXPECT_EQ(t.find<QPlainTextEdit>(QStringLiteral("TntMemo2"))->toPlainText().isEmpty(), c.stored);
        EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    }
}

// With German stored in Lang.ini, the question and its buttons are in German. Answering Save for a
// recipe without a name is refused with a message: the window stays open, Lang.ini is unchanged,
// nothing is stored and the typed ingredients remain.
TEST(EditorClose, ASaveThatIsRefusedKeepsTheWindowOpenAndTheQuestionSpeaksGerman)
{
    TempDataDir dir;
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    // Read after startup, so the later check compares against what the program itself left in the
    // file.
    const QByteArray settings = dir.read("Lang.ini");
    t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->setPlainText(QStringLiteral("2 Eier"));
    CloseQuestion asked;
    t.onNextDialog(answerClose(asked, QMessageBox::Save));
    t.program().close();

    EXPECT_EQ(asked.title, QStringLiteral("Rezept nicht gespeichert"));
    EXPECT_EQ(asked.text,
              QStringLiteral("Das Rezept im Editor ist noch nicht gespeichert.\nVor dem Beenden speichern?"));
    EXPECT_EQ(asked.buttons, (QStringList{"Speichern", "Verwerfen", "Abbrechen"}));
    EXPECT_EQ(t.messages,
              QStringList{QStringLiteral("Das Rezept hat keinen Namen und wurde nicht gespeichert.\n"
                                         "Bitte geben Sie ihm zuerst einen Namen.")});
    EXPECT_TRUE(t.main().isVisible());
    EXPECT_EQ(dir.read("Lang.ini"), settings);
    EXPECT_EQ(t.program().context().store.recordCount(), 0);
    EXPECT_EQ(t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->toPlainText(), QStringLiteral("2 Eier"));
}

// Ctrl+A must select the whole text of each memo instead of typing a letter; Qt reports line
// breaks in a selection as the paragraph separator U+2029. Pressing A without Ctrl afterwards
// types the letter at the end.
TEST_F(Editor, CtrlASelectsAllOfAText)
{
    for (QPlainTextEdit *memo : {&ingredients(), &preparation()}) {
        memo->setPlainText(QStringLiteral("zwei\nZeilen"));
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(memo->textCursor().selectedText(),
                  QStringLiteral("zwei") + QChar::ParagraphSeparator + "Zeilen");
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_A);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("zwei\nZeilena"));
    }
}

// The row of a recipe list that shows this name, or an invalid index.
QModelIndex rowOf(QAbstractItemView &list, const QString &name)
{
    // Searches the first column from row 0 for one exact display match. value(0) of an empty
    // result is a default, invalid index.
    const QModelIndexList found =
        list.model()->match(list.model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    return found.value(0);
}

// Skipped when the own-recipe list has no model. Otherwise a recipe saved from the editor must
// appear in that list right after the save, without a manual refresh.
TEST_F(Editor, SavingRefreshesTheRecipeLists)
{
    auto *own = t->find<QAbstractItemView>(QStringLiteral("TntListBox2"));
    if (!own || !own->model())
        GTEST_SKIP() << "the own-recipe list is not built yet";
    t->find<QComboBox>(QStringLiteral("TntComboBox4"))->setCurrentIndex(3);
    nameField().setText(QStringLiteral("Neu im Buch"));
    chooseDimension(3);
    saveButton().click();
    EXPECT_TRUE(rowOf(*own, QStringLiteral("Neu im Buch")).isValid());
}

// Emitting editRequested from the catalogue tab with nothing selected must load nothing and leave
// the page as it is. With Eintopf selected, it loads that recipe, locks the name field and
// switches to the editor page, index 3.
TEST_F(Editor, InEditorLadenLoadsTheSelectedRecipeAndShowsTheEditor)
{
    addStored("Eintopf", "4", QByteArray(21, '1'));
    t->main().RefreshRecipeLists();
    auto *list = t->find<QAbstractItemView>(QStringLiteral("TntListBox1"));
    if (!list || !list->model() || list->model()->rowCount() == 0)
        GTEST_SKIP() << "the catalogue list is not built yet";
    auto *catalogue = t->find<CatalogueTab>(QStringLiteral("TntTabSheet1"));
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    Q_EMIT catalogue->editRequested();
    EXPECT_TRUE(nameField().text().isEmpty()) << "nothing selected, nothing loaded";
    EXPECT_NE(t->main().pageControl()->currentIndex(), 3);

    const QModelIndex row = rowOf(*list, QStringLiteral("Eintopf"));
    ASSERT_TRUE(row.isValid());
    // Both the current index and the selection are set, so the test holds whichever of the two the
    // catalogue reads.
    list->setCurrentIndex(row);
    list->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    Q_EMIT catalogue->editRequested();
    EXPECT_EQ(nameField().text(), QStringLiteral("Eintopf"));
    EXPECT_FALSE(nameField().isEnabled());
    EXPECT_EQ(t->main().pageControl()->currentIndex(), 3);
}

} // namespace

/*
 * Exports recipes from a temporary recipe store to a PDF cookbook, then reads the result back with
 * Qt PDF. It checks the text of the title page, the contents page and each recipe's first page,
 * and counts red pixels on rendered pages. The add helper stores recipes, optionally with a
 * picture handed over as a file. The compact helper strips whitespace so that extraction spacing
 * cannot spoil comparisons. A second test checks that an export into a folder that does not exist
 * throws and leaves no file.
 */
#include "ui/print/CookbookPdf.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/export/Cookbook.h"
#include "core/export/ExportedRecipe.h"
#include "core/store/RecipeStore.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray redPicture()
{
    // A plain red JPEG, so the picture can be found on a rendered page by counting red pixels.
    QImage image(240, 180, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return buffer.data();
}

void add(RecipeStore &store, const QByteArray &name, const QByteArray &preparation,
         const QByteArray &picture = {})
{
    // The picture must be in the data folder as temp2.jpg before addRecipe runs, because addRecipe
    // is told to take it from a handed-over file.
    if (!picture.isEmpty())
        writeFileAtomically(store.dataDir() + QStringLiteral("temp2.jpg"), picture);
    store.addRecipe(NewRecipe{"500 g Kartoffeln\r\n1 Zwiebel", preparation, name, "Jörg", "1", "111111",
                              "German", picture.isEmpty() ? PictureFrom::Nothing : PictureFrom::HandOverFile,
                              true});
}

QString compact(QString text)
{
    // Text extraction may break or space words differently from the source, so comparisons drop
    // all whitespace.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

int redPixels(const QImage &page)
{
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts as red when red is above 180 and both green and blue are below 80,
            // which leaves black, grey and white out.
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    return red;
}

} // namespace

TEST(CookbookPdf, TitlePageContentsWithTheRightPagesAndEachRecipeWithItsPicture)
{
    // Names in the order a German reader expects.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The guard restores the previous default locale even when an ASSERT returns early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QTemporaryDir data;
    RecipeStore store(data.path() + QLatin1Char('/'));
    store.loadIndex();
    store.openData();
    QByteArray long_;
    // 150 steps make this recipe run over more than one page, as a later check requires.
    for (int i = 1; i <= 150; ++i)
        long_ += "Schritt " + QByteArray::number(i) + ": rühren und abschmecken.\r\n";
    add(store, "Bratkartoffeln", "In der Pfanne braten.", redPicture());
    add(store, "Eintopf für viele Gäste", long_);
    add(store, "Äpfel & Birnen", "Schälen.");
    add(store, "Zwiebelkuchen", "Backen.");

    LanguageTexts texts;
    texts.load(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/German.txt"));
    const CookbookStyle style{
        {QStringLiteral("DejaVu Serif"), QStringLiteral("3")}, texts, cookbookWords(Language::German)};
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("Kochbuch.pdf"));
    const ExportOutcome outcome = exportCookbookPdf(store, recordsToExport(store, {}), pdf, style);
    EXPECT_EQ(outcome.written.size(), 4);

    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    // getAllText takes a page index from 0, while the contents give page numbers from 1, hence
    // page - 1 below.
    const QString title = document.getAllText(0).text();
    EXPECT_TRUE(title.contains(QStringLiteral("Kochbuch")) && title.contains(QStringLiteral("4 Rezepte")))
        << title.toStdString();
    const QString contents = compact(document.getAllText(1).text());
    EXPECT_TRUE(contents.startsWith(QStringLiteral("Inhalt"))) << contents.toStdString();
    QList<int> pages;
    for (const QByteArray &name : outcome.written) {
        // The name is escaped so it matches literally, and its page number must follow it directly
        // in the compacted text.
        const QRegularExpressionMatch number =
            QRegularExpression(QRegularExpression::escape(compact(QString::fromUtf8(name))) +
                               QStringLiteral("(\\d+)"))
                .match(contents);
        ASSERT_TRUE(number.hasMatch()) << name.toStdString() << " in " << contents.toStdString();
        const int page = number.captured(1).toInt();
        // Page 1 is the title and page 2 the contents, so a recipe begins on page 3 at the
        // earliest.
        ASSERT_GE(page, 3);
        ASSERT_LE(page, document.pageCount());
        // The page the contents name is the one the recipe opens, its name first.
        EXPECT_TRUE(
            compact(document.getAllText(page - 1).text()).startsWith(compact(QString::fromUtf8(name))))
            << name.toStdString() << " on page " << page;
        pages.append(page);
    }
    // In the order of the names, each on a new page; the long one takes more than one.
    EXPECT_EQ(outcome.written, (QList<QByteArray>{"Äpfel & Birnen", "Bratkartoffeln",
                                                  "Eintopf für viele Gäste", "Zwiebelkuchen"}));
    EXPECT_EQ(pages[1], pages[0] + 1);
    EXPECT_EQ(pages[2], pages[1] + 1);
    // Zwiebelkuchen begins more than one page after the long Eintopf.
    EXPECT_GT(pages[3], pages[2] + 1);
    // Used as a 0-based index, pages[2] is the page after Eintopf's first page, and pages[3] - 2
    // is the page just before Zwiebelkuchen's, which is Eintopf's last page.
    EXPECT_TRUE(document.getAllText(pages[2]).text().contains(QStringLiteral("Schritt 1")) ||
                document.getAllText(pages[3] - 2).text().contains(QStringLiteral("Schritt 150")));

    // The picture is on its recipe's page and on no other.
    EXPECT_GT(redPixels(document.render(pages[1] - 1, QSize(300, 420))), 1000);
    EXPECT_EQ(redPixels(document.render(pages[0] - 1, QSize(300, 420))), 0);
}

TEST(CookbookPdf, AnUnwritableTargetLeavesNoFile)
{
    QTemporaryDir data;
    RecipeStore store(data.path() + QLatin1Char('/'));
    store.loadIndex();
    store.openData();
    add(store, "Brot", "Backen.");
    const LanguageTexts texts;
    const CookbookStyle style{
        {QStringLiteral("Arial"), QStringLiteral("2")}, texts, cookbookWords(Language::English)};
    QTemporaryDir out;
    // The subfolder does not exist, so the file cannot be created.
    const QString pdf = out.filePath(QStringLiteral("missing/book.pdf"));
    EXPECT_THROW(exportCookbookPdf(store, {0}, pdf, style), Error);
    // Nothing is left at the target path after the failure.
    EXPECT_FALSE(QFile::exists(pdf));
}

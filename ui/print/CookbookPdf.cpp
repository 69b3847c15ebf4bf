#include "ui/print/CookbookPdf.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

constexpr int kStepTimeoutMs = 120'000;
// The numbers fill a cell of fixed width, so a second print normally confirms the first; a few
// more rounds cover a layout that moved anyway.
constexpr int kMaxRounds = 4;

// Lays the page out without script and without the network, and prints it on A4.
QByteArray printPage(const QString &htmlPath)
{
    QWebEngineProfile profile; // off the record; outlives the page below
    QWebEnginePage page(&profile);
    QWebEngineSettings *settings = page.settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    timeout.start(kStepTimeoutMs);
    page.load(QUrl::fromLocalFile(htmlPath));
    loop.exec();
    if (!loaded)
        throw Error(QCoreApplication::translate("CookbookPdf",
                                                "The cookbook page could not be laid out for printing."));

    QByteArray pdf;
    bool printed = false;
    timeout.start(kStepTimeoutMs);
    page.printToPdf(
        [&](const QByteArray &result) {
            pdf = result;
            printed = true;
            loop.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                    QPageLayout::Millimeter));
    if (!printed)
        loop.exec();
    if (pdf.isEmpty())
        throw Error(
            QCoreApplication::translate("CookbookPdf", "The cookbook could not be printed into a PDF."));
    return pdf;
}

// Text without any white space: a PDF's text breaks lines (and words around ligatures) where the
// page did, not where the name does.
QString compact(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The page (counted from 1) on which each recipe's name opens a page, in the cookbook's order,
// each after the one before; 0 where a name was not found.
QList<int> titlePages(const QString &pdfPath, const QList<QByteArray> &names)
{
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None)
        throw Error(
            QCoreApplication::translate("CookbookPdf", "The printed cookbook could not be read back."));
    QList<int> pages;
    int next = 1; // the title page holds no recipe
    for (const QByteArray &name : names) {
        const QString wanted = compact(QString::fromUtf8(name));
        int found = 0;
        for (int page = next; page < document.pageCount() && !found; ++page)
            if (compact(document.getAllText(page).text()).startsWith(wanted))
                found = page + 1;
        pages.append(found);
        if (found)
            next = found;
    }
    return pages;
}

} // namespace

ExportOutcome exportCookbookPdf(const RecipeStore &store, const QList<int> &records, const QString &outputPdf,
                                const CookbookStyle &style)
{
    const Cookbook book(store, records, style);
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(QCoreApplication::translate("CookbookPdf", "No temporary folder for the cookbook: %1")
                        .arg(work.errorString()));
    const QString folder = work.path() + QLatin1Char('/');
    const QString pictures = QStringLiteral("pictures");
    QDir().mkdir(folder + pictures);
    book.writePictures(folder + pictures + QLatin1Char('/'));
    const QString html = folder + QStringLiteral("cookbook.html");
    const QString pdf = folder + QStringLiteral("cookbook.pdf");

    QList<int> pages;
    for (int round = 0; round < kMaxRounds; ++round) {
        writeFileAtomically(html, book.html(pictures, pages));
        writeFileAtomically(pdf, printPage(html));
        const QList<int> printed = titlePages(pdf, book.names());
        if (printed == pages)
            break;
        pages = printed;
    }
    writeFileAtomically(outputPdf, readWholeFile(pdf));
    return ExportOutcome{book.names(), book.failures()};
}

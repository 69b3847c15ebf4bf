/*
 * Lists the credit lines that scroll in the info window as narrow byte strings. The home page is
 * the only line built at run time, so it goes through toAnsi; empty entries leave blank lines
 * between the groups.
 */
#include "ui/about/Credits.h"

#include "core/common/TextEncoding.h"
#include "ui/about/Addresses.h"

QList<QByteArray> creditLines()
{
    const QByteArray home = toAnsi(makerHomePage().toString());
    return {
        "Saffin",
        "Version 1.2",
        "",
        "Programmierung:",
        "the Saffin developers",
        "",
        "Herausgeber:",
        "the Saffin project",
        home,
        "",
        "Logo von:",
        "drawn for Saffin",
        "",
        "Verwendete Komponenten:",
        "",
        "Qt",
        "https://www.qt.io/",
        "",
        "Qt WebEngine",
        "https://doc.qt.io/qt-6/qtwebengine-index.html",
        "",
        "libcurl",
        "https://curl.se/libcurl/",
        "",
        "libzip",
        "https://libzip.org/",
        "",
        "libjpeg-turbo",
        "https://libjpeg-turbo.org/",
        "",
        "Translation:",
        "English: the Saffin developers",
        "German: the Saffin developers",
        "",
        "",
    };
}

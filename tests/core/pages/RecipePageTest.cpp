/*
 * Compares RenderRecipePage output byte for byte with fixed HTML for four recipes. The cases show
 * that every ingredient and preparation line ends in <br> plus CRLF, that CR, LF and CRLF all
 * split lines, that a trailing break in the ingredients adds one more empty line while one in the
 * preparation does not, that a picture adds an img tag for temp.jpg, and that markup characters in
 * any field pass unescaped. The section headings come out as t33 before the ingredients and t44
 * before the preparation.
 */
#include "core/pages/RecipePage.h"
#include "tests/core/store/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

// Ends inside the open style attribute, so each expected page goes on with the font family and the
// closing quote.
const QByteArray kHead =
    "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>"
    "<body bgcolor=\"#FFFFFF\" style=\"FONT-FAMILY: ";

struct PageCase {
    const char *what;
    QByteArray name, author, preparation, ingredients;
    bool picture;
    // Family and size: the family goes into the body style and the size into the font tag, and
    // empty strings leave both attributes empty.
    RecipePageFont font;
    // Every line, the last one included, ends in CRLF.
    QByteArray expected;
};

} // namespace

TEST(RenderRecipePage, ByteExact)
{
    // The texts read from this directory give the t33 and t44 headings seen in the expected pages.
    TempDataDir dir(false);
    const LanguageTexts texts = numberedTexts(dir);
    const PageCase cases[] = {
        {"two ingredient lines",
         "Soup",
         "Anna",
         "Boil.",
         "1 l water\r\n2 onions",
         false,
         {"Arial", "3"},
         kHead + "Arial\">\r\n<font size=\"4\" color=\"#000000\">Soup</font><br>\r\n"
                 "<font size=\"2\">(Anna)</font><br><br>\r\n<font size=\"3\">\r\n"
                 "<b>t33</b><br>1 l water<br>\r\n2 onions<br>\r\n<br>\r\n<b>t44</b><br>Boil.<br>\r\n"
                 "</font></body></HTML>\r\n"},
        {"ingredients ending with a break, a picture",
         "Cake",
         "Bernd",
         "Bake.\r\nServe.",
         "eggs\r\n",
         true,
         {"Times New Roman", "5"},
         kHead + "Times New Roman\">\r\n<font size=\"4\" color=\"#000000\">Cake</font><br>\r\n"
                 "<font size=\"2\">(Bernd)</font><br><br>\r\n<img src= \"temp.jpg\" border=\"0\"><br><br>\r\n"
                 "<font size=\"5\">\r\n<b>t33</b><br>eggs<br>\r\n<br>\r\n<br>\r\n<b>t44</b><br>Bake.<br>\r\n"
                 "Serve.<br>\r\n</font></body></HTML>\r\n"},
        {"markup characters pass unchanged",
         "A<b>&amp;",
         "<i>&",
         "x < y & z",
         "",
         false,
         {"F\xC3\xBC", "1"},
         kHead +
             "F\xC3\xBC\">\r\n<font size=\"4\" color=\"#000000\">A<b>&amp;</font><br>\r\n"
             "<font size=\"2\">(<i>&)</font><br><br>\r\n<font size=\"1\">\r\n<b>t33</b><br><br>\r\n<br>\r\n"
             "<b>t44</b><br>x < y & z<br>\r\n</font></body></HTML>\r\n"},
        {"LF and CR breaks, final break in the preparation",
         "N",
         "",
         "p1\np2\n",
         "i1\ri2",
         false,
         {"", ""},
         kHead + "\">\r\n<font size=\"4\" color=\"#000000\">N</font><br>\r\n<font "
                 "size=\"2\">()</font><br><br>\r\n"
                 "<font "
                 "size=\"\">\r\n<b>t33</b><br>i1<br>\r\ni2<br>\r\n<br>\r\n<b>t44</b><br>p1<br>\r\np2<br>\r\n"
                 "</font></body></HTML>\r\n"},
    };
    // The argument order differs from the fields: the preparation and the picture flag come before
    // the ingredients.
    for (const PageCase &c : cases)
        EXPECT_EQ(RenderRecipePage(c.name, c.author, c.preparation, c.picture, c.ingredients, c.font, texts),
                  c.expected)
            << c.what;
}

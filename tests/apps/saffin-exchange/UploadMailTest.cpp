/*
 * Tests how uploaded mails are read: one with a single upload attachment gives its archive, sender
 * and date, and each malformed mail is refused with a reason. The helper below turns a refusal
 * into its error text, so each case only needs to check for a substring.
 */
#include "apps/saffin-exchange/UploadMail.h"
#include "core/common/Error.h"
#include "tests/apps/saffin-exchange/KitFixture.h"

#include <gtest/gtest.h>

namespace {

// Returns the text of the Error that readUploadMail throws, or an empty string if the mail was
// accepted; the limit of 1 << 20 is 1 MiB.
QString refusal(const QByteArray &message)
{
    try {
        readUploadMail(message, 1 << 20);
    } catch (const Error &error) {
        return error.text();
    }
    return QString();
}

} // namespace

TEST(UploadMail, TakesTheAttachmentSenderAndDate)
{
    const QByteArray archive = uploadOf({sampleRecipe("Bratkartoffeln")});
    const UploadMail mail = readUploadMail(uploadMail(archive), 1 << 20);
    EXPECT_EQ(mail.archive, archive);
    EXPECT_TRUE(mail.sender.contains(QStringLiteral("upload@saffin.invalid"))) << mail.sender.toStdString();
    EXPECT_EQ(mail.date, QDateTime(QDate(2026, 12, 12), QTime(17, 30), Qt::UTC));
}

TEST(UploadMail, RefusesMailsWithoutOneUploadAttachment)
{
    const QByteArray archive = uploadOf({sampleRecipe("Bratkartoffeln")});
    // Builds a mail carrying the upload part twice: the zip part is copied from its own boundary
    // up to the closing boundary, and the copy is inserted just before that closing boundary.
    QByteArray twice = uploadMail(archive);
    const qsizetype part = twice.indexOf("--------------boundary42\r\nContent-Type: application/zip");
    twice.insert(twice.lastIndexOf("--------------boundary42--"),
                 twice.mid(part, twice.lastIndexOf("--------------boundary42--") - part));
    const struct {
        const char *title;
        QByteArray message;
        const char *reason;
    } cases[] = {
        {"plain text", plainMail("Please add my soup."), "no attachment"},
        {"another file name", uploadMail(archive, "Recipes.zip"), "no attachment"},
        {"two attachments", twice, "2 attachments"},
        {"not a mail at all", QByteArray("\x00\x01\x02 garbage", 12), ""},
        {"attachment too large", uploadMail(QByteArray(2 << 20, 'z')), "more than the"},
    };
    // An empty reason means the mail was accepted. The large case holds 2 << 20 bytes (2 MiB),
    // twice the limit that refusal() passes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const QString reason = refusal(c.message);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
    }
}

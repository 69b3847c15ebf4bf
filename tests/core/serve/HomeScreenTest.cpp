/*
 * Tests what a phone needs to keep the cookbook on its home screen. That means the web manifest
 * and its PNG icons, the links to them on every page, and what a refused page may still load. It
 * also covers the awake.mp4 video, served whole or by byte range. pngSize and boxesIn / boxAt read
 * the actual bytes of the images and the video, so the checks compare declared sizes and layouts
 * with the real content. The video's bytes are also compared with awakeVideo() directly.
 */
#include "core/serve/AwakeVideo.h"
#include "tests/core/serve/ServeFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QtEndian>

namespace {

class HomeScreen : public ServeFixture {};

// A PNG's size from its header chunk.
QSize pngSize(const QByteArray &png)
{
    // After the 8-byte PNG signature, the first chunk's length takes four bytes and its type sits
    // at offset 12. Width and height follow at 16 and 20 as big-endian 32-bit values. Anything
    // else gives an empty QSize.
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    return {int(qFromBigEndian<quint32>(png.constData() + 16)),
            int(qFromBigEndian<quint32>(png.constData() + 20))};
}

TEST_F(HomeScreen, TheManifestNamesTheCollectionItsIconsAndAFullScreenStart)
{
    const HttpAnswer answer = get("/manifest.webmanifest", false); // browsers fetch it without cookies
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "application/manifest+json");
    QJsonParseError error;
    // The parse error is checked right after, so a broken manifest fails there instead of as an
    // empty object.
    const QJsonObject manifest = QJsonDocument::fromJson(answer.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(manifest.value("name").toString(), "Saffin cookbook");
    EXPECT_EQ(manifest.value("short_name").toString(), "Saffin");
    EXPECT_EQ(manifest.value("display").toString(), "standalone");
    EXPECT_EQ(manifest.value("start_url").toString(), "/");
    EXPECT_FALSE(answer.body.contains(m_server->key()));
    QList<int> sizes;
    for (const QJsonValue &icon : manifest.value("icons").toArray()) {
        const QJsonObject entry = icon.toObject();
        // Each icon is fetched without the key, as a browser fetching manifest icons would.
        const HttpAnswer png = get(entry.value("src").toString().toUtf8(), false);
        ASSERT_EQ(png.status, 200) << entry.value("src").toString().toStdString();
        EXPECT_EQ(png.header("content-type"), "image/png");
        const QSize size = pngSize(png.body);
        // The declared size must match the PNG itself, for example a 192-pixel-wide square must
        // say "192x192".
        EXPECT_EQ(entry.value("sizes").toString(),
                  QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_EQ(entry.value("type").toString(), "image/png");
        sizes.append(size.width());
    }
    // There are exactly two icons, in this order.
    EXPECT_EQ(sizes, QList<int>({192, 512}));
    EXPECT_EQ(pngSize(get("/icon-180.png", false).body), QSize(180, 180));

    // The manifest's lang follows the server's language, German giving de.
    m_server->setLanguage(QStringLiteral("German"));
    EXPECT_TRUE(get("/manifest.webmanifest").body.contains("\"lang\":\"de\""));
}

TEST_F(HomeScreen, EveryPageLinksTheManifestAndTheIcon)
{
    // Even the not-found page links the manifest and the icon.
    for (const QByteArray target : {"/", "/list", "/recipe?name=Tomato%20soup", "/nowhere"}) {
        const QByteArray page = get(target).body;
        EXPECT_TRUE(page.contains("<link rel=\"manifest\" href=\"/manifest.webmanifest\">"))
            << target.constData();
        EXPECT_TRUE(page.contains("<link rel=\"apple-touch-icon\" href=\"/icon-180.png\">"));
    }
}

TEST_F(HomeScreen, APageWithoutTheKeyHasNoLinkThatNeedsIt)
{
    const HttpAnswer refused = get("/recipe?name=Tomato%20soup", false);
    ASSERT_EQ(refused.status, 403);
    EXPECT_FALSE(refused.body.contains("<a "));
    EXPECT_FALSE(refused.body.contains("<nav"));
    EXPECT_FALSE(refused.body.contains("<script"));
    // What it still links, its look and the home screen's files, opens without the key.
    for (const QByteArray target : {"/style.css", "/manifest.webmanifest", "/icon-192.png"}) {
        EXPECT_TRUE(refused.body.contains("\"" + target + "\"")) << target.constData();
        EXPECT_EQ(get(target, false).status, 200) << target.constData();
    }
    // Only the listed files are open without the key: the video and an icon name that is not
    // served stay refused.
    EXPECT_EQ(get("/awake.mp4", false).status, 403);
    EXPECT_EQ(get("/icon-193.png", false).status, 403);
}

// The boxes of an MP4 file at one level: type and content.
QList<std::pair<QByteArray, QByteArray>> boxesIn(const QByteArray &bytes)
{
    // Each box starts with a big-endian 32-bit size that counts its own 8-byte header, followed by
    // a 4-byte type. A size below 8, which includes 0 and 1, or one running past the end makes the
    // whole list empty.
    QList<std::pair<QByteArray, QByteArray>> boxes;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const auto size = qsizetype(qFromBigEndian<quint32>(bytes.constData() + at));
        if (size < 8 || at + size > bytes.size())
            return {};
        boxes.append({bytes.mid(at + 4, 4), bytes.mid(at + 8, size - 8)});
        at += size;
    }
    return boxes;
}

// Descends one level per type in path, taking the content of the first box with that type; a
// missing step gives an empty result.
QByteArray boxAt(const QByteArray &bytes, std::initializer_list<const char *> path)
{
    QByteArray content = bytes;
    for (const char *type : path) {
        const auto boxes = boxesIn(content);
        const auto found =
            std::find_if(boxes.begin(), boxes.end(), [&](const auto &b) { return b.first == type; });
        if (found == boxes.end())
            return {};
        content = found->second;
    }
    return content;
}

TEST_F(HomeScreen, TheVideoThatKeepsTheScreenOnIsAWholeMp4OfItsOwnFrames)
{
    const HttpAnswer answer = get("/awake.mp4");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "video/mp4");
    const QByteArray &video = awakeVideo();
    // The body is compared byte for byte with awakeVideo(), so the structure checks below cover
    // what is really served.
    ASSERT_EQ(answer.body, video);

    QList<QByteArray> topLevel;
    for (const auto &[type, content] : boxesIn(video))
        topLevel.append(type);
    EXPECT_EQ(topLevel, QList<QByteArray>({"ftyp", "moov", "mdat"}));

    // The sample table lies under moov, trak, mdia and minf.
    const QByteArray table = boxAt(video, {"moov", "trak", "mdia", "minf", "stbl"});
    const QByteArray sizes = boxAt(table, {"stsz"}), offsets = boxAt(table, {"stco"});
    ASSERT_FALSE(sizes.isEmpty());
    ASSERT_FALSE(offsets.isEmpty());
    // stsz content has 4 bytes of version and flags and a 4-byte shared size, then the sample
    // count at offset 8 and one 4-byte size per sample from offset 12. stco has its first chunk
    // offset at 8.
    const quint32 count = qFromBigEndian<quint32>(sizes.constData() + 8);
    EXPECT_GE(count, 2u);
    const qsizetype payload = qFromBigEndian<quint32>(offsets.constData() + 8);
    const QByteArray samples = boxAt(video, {"mdat"});
    // The chunk offset counts from the file's start, so the bytes from there must be exactly
    // mdat's content. This also requires mdat to come last.
    EXPECT_EQ(video.mid(payload), samples); // the one chunk starts where the samples do

    // Each sample is one NAL unit after its length: a key frame first, then frames that repeat it.
    qsizetype at = 0;
    // Each sample's 4-byte length prefix plus those 4 bytes must equal its stsz size.
    for (quint32 i = 0; i < count; ++i) {
        const quint32 size = qFromBigEndian<quint32>(sizes.constData() + 12 + 4 * i);
        ASSERT_EQ(qFromBigEndian<quint32>(samples.constData() + at) + 4, size);
        // The low five bits of the byte after the prefix must be 5 for the first sample and 1 for
        // the rest.
        EXPECT_EQ(samples[at + 4] & 0x1F, i == 0 ? 5 : 1);
        at += size;
    }
    // The samples together fill mdat exactly, with nothing left over.
    EXPECT_EQ(at, samples.size());

    // The decoder's set-up names Constrained Baseline, which every phone plays.
    const QByteArray entry = boxAt(table, {"stsd"}).mid(8);
    const qsizetype config = entry.indexOf("avcC");
    ASSERT_GT(config, 0);
    EXPECT_EQ(entry.mid(config + 5, 2), QByteArray("\x42\xC0", 2));
}

TEST_F(HomeScreen, TheVideoComesInPartsForPlayersThatAskSo)
{
    const HttpAnswer part =
        sendRaw(m_port, "GET /awake.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                        "Range: bytes=0-1\r\n" +
                            cookie() + "\r\n");
    // Range 0-1 asks for the first two bytes, so a partial answer 206 must carry exactly those.
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, awakeVideo().left(2));
}

} // namespace

#include "tests/core/serve/ServeFixture.h"

#include <QDir>
#include <QElapsedTimer>

HttpAnswer sendRaw(quint16 port, const QByteArray &request, int waitMs)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    HttpAnswer answer;
    // A failed connect returns the empty answer, so the status stays 0.
    if (!socket.waitForConnected(waitMs))
        return answer;
    socket.write(request);
    socket.waitForBytesWritten(waitMs);
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    // The loop ends when the server closes or waitMs passes in total; each wait is capped at 100
    // ms so the timer is checked often.
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < waitMs) {
        socket.waitForReadyRead(100);
        bytes += socket.readAll();
    }
    // Picks up bytes that arrived together with the close.
    bytes += socket.readAll();
    // Without a blank line there is no complete head, so status stays 0 and the body stays empty.
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return answer;
    // Splitting on '\n' leaves a '\r' at each line's end, which trimmed() removes from header
    // values; the status is the second word, e.g. "HTTP/1.1 404 Not Found" gives 404.
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    answer.status = lines.value(0).split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines without a colon or with an empty name.
        if (colon > 0)
            answer.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                  lines[i].mid(colon + 1).trimmed());
    }
    // The body is everything after the blank line, whatever Content-Length says.
    answer.body = bytes.mid(headEnd + 4);
    return answer;
}

void ServeFixture::SetUp()
{
    m_store = std::make_unique<RecipeStore>(m_dir.path());
    m_store->openData();
    m_store->loadIndex();
    // Written before the recipe that takes its picture by PictureFrom::HandOverFile is added.
    m_dir.write(QStringLiteral("temp2.jpg"), QByteArray("\xFF\xD8\xFF\xE0 a small picture", 21));
    addRecipe(
        NewRecipe{"500 g Mehl\r\n5 Eier\r\n200 g Bergkäse\r\n2 Zwiebeln\r\nFür 4 Personen",
                  "Mehl und Eier zu einem Teig schlagen.\r\n\r\nDen Teig in kochendes Wasser schaben.\r\n"
                  "Die Zwiebeln in Butter braun rösten und mit dem Käse über die Spätzle geben.",
                  "Käsespätzle", "Jörg", "1", "001000", "German", PictureFrom::HandOverFile, false});
    addRecipe(NewRecipe{"1 kg ripe tomatoes\r\n1 onion\r\n2 cloves garlic\r\nServes 4",
                        "Chop the onion and the garlic.\r\nSimmer the tomatoes for 20 minutes.\r\nBlend.",
                        "Tomato soup", "Ann", "1", "010000", "English", PictureFrom::Nothing, true});
    addRecipe(NewRecipe{"1 <b>bold</b> egg", "Say \"<img src=x onerror=alert(2)>\".", kScriptName,
                        "<i>Mallory</i>", "1", "010000", "English", PictureFrom::Nothing, true});
    m_server =
        std::make_unique<HouseholdServer>(m_dir.path(), QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/"));
    m_server->setLanguage(QStringLiteral("English"));
    // 500 ms is far below sendRaw's default wait of 5000 ms.
    m_server->setReadTimeout(std::chrono::milliseconds(500));
    // Port 0 lets the system choose a free port, and start returns the one chosen; 0 means the
    // start failed, and the assertion ends the test there.
    m_port = m_server->start(QStringLiteral("127.0.0.1"), 0);
    ASSERT_NE(m_port, 0);
}

void ServeFixture::TearDown()
{
    // The server goes before the store that was opened before it.
    m_server.reset();
    m_store.reset();
}

void ServeFixture::addRecipe(const NewRecipe &recipe)
{
    m_store->addRecipe(recipe);
}

HttpAnswer ServeFixture::get(const QByteArray &target, bool withKey)
{
    // "Connection: close" makes the server end the connection after answering, which is what ends
    // sendRaw's read loop early.
    return sendRaw(m_port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                               (withKey ? cookie() : QByteArray()) + "\r\n");
}

HttpAnswer ServeFixture::post(const QByteArray &target, const QByteArray &form, bool withKey,
                              const QByteArray &extraHeaders)
{
    // Content-Length is the form's byte count; extraHeaders goes after the cookie and before the
    // blank line, so each of its headers must end in "\r\n".
    return sendRaw(m_port, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) +
                               "\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                               "Content-Length: " +
                               QByteArray::number(form.size()) + "\r\n" +
                               (withKey ? cookie() : QByteArray()) + extraHeaders + "\r\n" + form);
}

QMap<QString, QByteArray> ServeFixture::folderBytes() const
{
    QMap<QString, QByteArray> bytes;
    // Only plain files are read; subfolders are left out.
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
        bytes.insert(name, m_dir.read(name));
    return bytes;
}

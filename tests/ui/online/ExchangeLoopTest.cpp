/*
 * Runs the recipe exchange end to end against a LocalExchange: a temporary copy of the sample
 * exchange prepared by the kit, served over HTTP, with uploads received into a Maildir by a mail
 * receiver. Programs built with platformOn talk to it. A recipe is written and uploaded from one
 * data folder, published by the review script, then fetched and added in another, and the bytes
 * are compared. Other tests set the exchange address in the window and check that it is
 * remembered, and check what every online tab shows when the exchange does not answer.
 */
#include "core/common/LanguageTexts.h"
#include "core/online/TransferWords.h"
#include "core/online/UploadExport.h"
#include "core/store/RecipeStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/online/OnlinePeers.h"
#include "ui/common/AppContext.h"
#include "ui/common/Platform.h"
#include "ui/online/UpdateTab.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Transfers may run beside the window, so results are waited for, never assumed on return.
constexpr int kTransferMs = 30000;

// The kit program's path comes from the build and is handed to scripts as SAFFIN_EXCHANGE.
const QString kKit = QStringLiteral(SAFFIN_EXCHANGE_PROGRAM);

// Runs a program as a maintainer would, with the kit the review script uses; devExchange: the
// development exchange the scripts work on by default.
ProgramRun runScript(const QString &program, const QStringList &arguments, const QString &devExchange = {})
{
    QList<std::pair<QString, QString>> variables = {{QStringLiteral("SAFFIN_EXCHANGE"), kKit}};
    if (!devExchange.isEmpty())
        variables.append({QStringLiteral("SAFFIN_DEV_EXCHANGE"), devExchange});
    return runProgram(program, arguments, variables);
}

void copyTree(const QString &from, const QString &to)
{
    // Every file under from, at any depth; its path relative to from is kept under to, so
    // from/a/b.txt lands at to/a/b.txt.
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy refuses to overwrite, so a file already at the target also throws.
        if (!QFile::copy(file, target))
            throw std::runtime_error("cannot copy " + file.toStdString());
    }
}

// A recipe exchange set up the way scripts/run.sh sets one up: a working copy of the sample
// exchange made ready by the kit, served by serve-exchange.py, uploads taken by maildir-receiver.py.
class LocalExchange {
public:
    LocalExchange()
    {
        copyTree(QStringLiteral(SAFFIN_SOURCE_DIR "/exchange/Saffin"), folder() + QStringLiteral("/Saffin"));
        // A failed init throws, so the exchange is never half set up.
        const ProgramRun init = runScript(kKit, {QStringLiteral("init"), folder()});
        if (init.exitCode != 0)
            throw std::runtime_error("init failed: " + init.err.toStdString());
        // Each port is taken from freePort just before its server starts on it.
        m_webPort = freePort();
        m_web.emplace(QStringLiteral("serve-exchange.py"), m_webPort,
                      QStringList{QStringLiteral("--port"), QString::number(m_webPort),
                                  QStringLiteral("--directory"), folder()});
        m_mailPort = freePort();
        m_mail.emplace(QStringLiteral("maildir-receiver.py"), m_mailPort,
                       QStringList{QStringLiteral("--port"), QString::number(m_mailPort),
                                   QStringLiteral("--maildir"), maildir()});
    }

    QString path() const { return m_dir.path(); } // laid out as scripts/run.sh's dev-exchange/
    QString folder() const { return m_dir.filePath(QStringLiteral("exchange")); }
    QString maildir() const { return m_dir.filePath(QStringLiteral("Maildir")); }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_webPort); }
    int mailPort() const { return m_mailPort; }
    ScriptPeer &receiver() { return *m_mail; }

private:
    QTemporaryDir m_dir;
    int m_webPort = 0, m_mailPort = 0;
    // Optional, so the servers start only once the folder is ready; being declared after m_dir,
    // they are destroyed before the temporary folder is removed.
    std::optional<ScriptPeer> m_web, m_mail;
};

// The program's own mail settings, pointed at the receiver's port.
Platform platformOn(const TempDataDir &dir, const LocalExchange &exchange)
{
    Platform platform = TestProgram::platformFor(dir.path());
    platform.serverRoot = exchange.root();
    // The real mail settings are kept, except the port, which goes to the local receiver.
    platform.smtp = Platform::real(dir.path()).smtp;
    platform.smtp.port = exchange.mailPort();
    return platform;
}

// What a store holds of a recipe: its 18 index lines and its pieces.
struct RecipeBytes {
    QList<QByteArray> lines;
    QByteArray preparation, ingredients;
    std::optional<QByteArray> picture;
};

RecipeBytes recipeBytes(const RecipeStore &store, const QByteArray &name)
{
    // Throws when the store holds no recipe of that name.
    const std::optional<int> record = store.findFirst(name);
    if (!record)
        throw std::runtime_error("no recipe " + name.toStdString());
    RecipeBytes bytes;
    for (int field = 0; field < RecordLineCount; ++field)
        bytes.lines.append(store.line(*record, field).toByteArray());
    bytes.preparation = store.preparationOf(*record);
    bytes.ingredients = store.ingredientsOf(*record);
    // Empty when the recipe has no picture; the upload test requires one.
    bytes.picture = store.pictureOf(*record);
    return bytes;
}

template <typename T> T &control(TestProgram &t, const char *name)
{
    T *found = t.find<T>(QLatin1String(name));
    // Throws so a missing control fails the test with its name instead of a null dereference.
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

void chooseText(QComboBox &box, const QString &text)
{
    const int index = box.findText(text);
    if (index < 0)
        throw std::runtime_error("no choice " + text.toStdString());
    box.setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so it is emitted here to run what a user's
    // choice would run.
    Q_EMIT box.activated(index);
}

// Umlauts and ß in the name test that the text survives upload, publishing and download unchanged.
const QString kName = QStringLiteral("Käsespätzle für Günther");

// Writes a recipe on the "Neues Rezept" tab, with a photo chosen in the file dialog, and saves it.
void writeRecipe(TestProgram &t, const QTemporaryDir &photos)
{
    QImage photo(640, 480, QImage::Format_RGB888);
    photo.fill(QColor(230, 190, 60));
    // A second colour in one quarter gives the picture more than a single colour to compare.
    QPainter(&photo).fillRect(0, 0, 320, 240, QColor(90, 140, 40));
    const QString photoPath = photos.filePath(QStringLiteral("Spätzle vom Brett.png"));
    // ASSERT in a void function returns early; the caller then finds no saved recipe and fails
    // there.
    ASSERT_TRUE(photo.save(photoPath));

    control<QLineEdit>(t, "TntEdit1").setText(kName);
    control<QLineEdit>(t, "TntEdit2").setText(QStringLiteral("Jörg Müller"));
    chooseText(control<QComboBox>(t, "TntComboBox3"), QStringLiteral("German"));
    control<QListWidget>(t, "TntCheckListBox3").item(2)->setCheckState(Qt::Checked);
    control<QPlainTextEdit>(t, "TntMemo1")
        .setPlainText(QStringLiteral("400 g Spätzle\n200 g würziger Bergkäse\n2 Zwiebeln"));
    control<QPlainTextEdit>(t, "TntMemo2")
        .setPlainText(QStringLiteral("Zwiebeln in Butter goldbraun rösten.\n\nSpätzle und Käse schichten, "
                                     "überbacken – heiß servieren."));
    // Set before the photo button is clicked; the next dialog is taken as the file dialog, the
    // photo selected and the dialog accepted.
    t.onNextDialog([photoPath](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(photoPath);
        return int(QDialog::Accepted);
    });
    control<QToolButton>(t, "TntToolButton23").click();
    control<QPushButton>(t, "TntBitBtn1").click();
}

int newMails(const QString &maildir)
{
    // Delivered mail lands in the Maildir's new subfolder, one file per mail.
    return int(QDir(maildir + QStringLiteral("/new")).entryList(QDir::Files).size());
}

} // namespace

// Written and uploaded in one data folder, received, accepted and published by the maintainers'
// script, fetched and added in another: the recipe arrives as it was written.
TEST(ExchangeLoop, ARecipeUploadedFromOneDataFolderIsAddedInAnotherAsItWasWritten)
{
    LocalExchange exchange;
    const QByteArray name = kName.toUtf8();

    TempDataDir a;
    QTemporaryDir photos;
    RecipeBytes written;
    QByteArray writtenData;
    {
        TestProgram t(platformOn(a, exchange));
        writeRecipe(t, photos);
        written = recipeBytes(t.program().context().store, name);
        ASSERT_TRUE(written.picture.has_value());

        // Fills the upload list; the wait ends on a listed recipe or on any message, which the
        // next assertion prints.
        control<QToolButton>(t, "TntToolButton20").click();
        auto &uploads = control<QListWidget>(t, "TntCheckListBox2");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return uploads.count() > 0 || !t.messages.isEmpty(); }, kTransferMs));
        ASSERT_EQ(uploads.count(), 1) << t.messages.join('\n').toStdString();
        EXPECT_EQ(uploads.item(0)->text(), kName);
        // Sending must leave exactly one message, the program's text 119.
        control<QToolButton>(t, "TB76").click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.messages.isEmpty(); }, kTransferMs));
        EXPECT_EQ(t.messages, QStringList{t.program().context().texts.text(119)});
        // Read after the program ends, for the byte comparison at the end.
        writtenData = a.read(QStringLiteral("Rezepte.dat"));
    }
    // libcurl logged in with the program's login before handing over the mail.
    const QByteArray login = "login " + Platform::real(a.path()).smtp.user.toUtf8();
    // The receiver's output may trail the mail, so it is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exchange.receiver().output().contains(login); }, 5000))
        << exchange.receiver().output().toStdString();
    ASSERT_EQ(newMails(exchange.maildir()), 1);

    // The one command of the README, on the exchange as run.sh lays it out.
    const ProgramRun review =
        runScript(QStringLiteral(SAFFIN_SOURCE_DIR "/scripts/exchange-review.sh"), {}, exchange.path());
    ASSERT_EQ(review.exitCode, 0) << review.out.toStdString() << review.err.toStdString();
    EXPECT_TRUE(review.out.contains(kName)) << review.out.toStdString();

    TempDataDir b;
    TestProgram t(platformOn(b, exchange));
    auto &offers = control<QTreeWidget>(t, "TntListView1");
    // Fetches the offers from the exchange into the list.
    control<QPushButton>(t, "TntBitBtn3").click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return offers.topLevelItemCount() > 0 || !t.messages.isEmpty(); },
                                kTransferMs));
    ASSERT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    UpdateTab &update = control<UpdateTab>(t, "TntTabSheet7");
    auto &languages = control<QComboBox>(t, "TntComboBox6");
    // The recipe was written in German, so the listing is filtered to German before the recipe is
    // looked for.
    languages.setCurrentIndex(languages.findText(QStringLiteral("German")));
    update.filterListing();
    update.untickAll(); // tick none, then only the uploaded recipe
    const QList<QTreeWidgetItem *> found = offers.findItems(kName, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    found[0]->setCheckState(0, Qt::Checked);

    // Done once the fresh fetch after the import no longer offers what the store now holds.
    RecipeStore &store = t.program().context().store;
    // Adds the ticked recipes; the import runs beside the window, hence the wait that follows.
    control<QPushButton>(t, "BitBtn1").click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The wait ends on any message, or once the store holds the one recipe, the fresh
            // listing no longer offers it and the title is back to "Saffin".
            return !t.messages.isEmpty() ||
                   (store.recordCount() == 1 && offers.findItems(kName, Qt::MatchExactly, 0).isEmpty() &&
                    t.main().windowTitle() == QStringLiteral("Saffin"));
        },
        kTransferMs));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    ASSERT_EQ(store.recordCount(), 1);

    // A wrote it as its own recipe; B has it from the exchange. Everything else is the same bytes.
    const RecipeBytes added = recipeBytes(store, name);
    EXPECT_EQ(written.lines[FieldOwn], "True");
    EXPECT_EQ(added.lines[FieldOwn], "False");
    // With the one differing field made equal, every other index line must match.
    written.lines[FieldOwn] = added.lines[FieldOwn];
    EXPECT_EQ(added.lines, written.lines);
    EXPECT_EQ(added.preparation, written.preparation);
    EXPECT_EQ(added.ingredients, written.ingredients);
    EXPECT_EQ(added.picture, written.picture);
    // The whole data file of B must be byte for byte the one A wrote.
    EXPECT_EQ(b.read(QStringLiteral("Rezepte.dat")), writtenData);
}

// scripts/run.sh starts the receiver as here; the program's default login must get its mail in.
TEST(ExchangeLoop, TheDevelopmentReceiverTakesMailWithTheProgramsDefaultLogin)
{
    QTemporaryDir dir;
    const QString maildir = dir.filePath(QStringLiteral("Maildir"));
    const int port = freePort();
    // Started directly, on a free port, the way the exchange setup starts it.
    ScriptPeer receiver(
        QStringLiteral("maildir-receiver.py"), port,
        {QStringLiteral("--port"), QString::number(port), QStringLiteral("--maildir"), maildir});
    SmtpSettings smtp = Platform::real(dir.path()).smtp;
    smtp.port = port;
    const QString attachment = dir.filePath(QStringLiteral("Upload.zip"));
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not really a zip") > 0);
    file.close();

    // The attachment is not a real zip; the mail's delivery and its login are what is checked.
    sendMailWithAttachment(smtp, "Dizevadi.dat, Filesize: 16", "Version: 1.1", attachment,
                           transferWords(Language::English));
    // Checked right after the call returns, with no wait, so the mail is already delivered by
    // then.
    ASSERT_EQ(newMails(maildir), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return receiver.output().contains("login " + smtp.user.toUtf8()); }, 5000))
        << receiver.output().toStdString();
}

namespace {

// A platform as a build without an exchange gives it: the user sets the address in the window.
Platform platformWithoutExchange(const TempDataDir &dir, const LocalExchange &exchange)
{
    Platform platform = platformOn(dir, exchange);
    // An empty serverRoot stands for a build without an exchange.
    platform.serverRoot.clear();
    return platform;
}

// Each notice has a label whose name adds "Text"; the upload notice also has a button whose name
// adds "Button".
const char *const kNotices[] = {"UpdateExchangeNotice", "UploadExchangeNotice", "CommunityExchangeNotice"};

// Types the address as a user would, without the scheme, and takes it.
void setExchange(TestProgram &t, const QString &typed)
{
    control<QLineEdit>(t, "ExchangeAddressEdit").setText(typed);
    control<QPushButton>(t, "ExchangeAddressButton").click();
}

} // namespace

TEST(ExchangeLoop, AnAddressSetInTheWindowIsRememberedAndCarriesTheWholeLoop)
{
    LocalExchange exchange;
    // The scheme and the trailing slash are dropped, so the program must add them back.
    const QString typed = exchange.root().mid(int(qstrlen("http://"))).chopped(1); // "127.0.0.1:PORT"
    TempDataDir a;
    QTemporaryDir photos;
    {
        TestProgram t(platformWithoutExchange(a, exchange));
        for (const char *notice : kNotices) {
            EXPECT_FALSE(control<QWidget>(t, notice).isHidden()) << notice;
            EXPECT_TRUE(control<QLabel>(t, (QByteArray(notice) + "Text").constData())
                            .text()
                            .startsWith(QStringLiteral("No recipe exchange is set.")));
        }
        // With no exchange set, fetching tries no connection and shows no error.
        control<QPushButton>(t, "TntBitBtn3").click();
        EXPECT_TRUE(t.messages.isEmpty()) << "no exchange: no connection error";

        setExchange(t, typed);
        auto &offers = control<QTreeWidget>(t, "TntListView1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return offers.topLevelItemCount() > 0 || !t.messages.isEmpty(); },
                                    kTransferMs));
        ASSERT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
        // The typed address is shown back in full form, with scheme and trailing slash.
        EXPECT_EQ(control<QLineEdit>(t, "ExchangeAddressEdit").text(), exchange.root());
        // Saved in Saffin.ini at the data folder's root, between "\r\n" line ends.
        EXPECT_TRUE(a.read(QStringLiteral("Saffin.ini"))
                        .contains("\r\nExchange=" + exchange.root().toUtf8() + "\r\n"));
        for (const char *notice : kNotices)
            EXPECT_TRUE(control<QWidget>(t, notice).isHidden()) << notice;

        writeRecipe(t, photos);
        control<QToolButton>(t, "TntToolButton20").click();
        auto &uploads = control<QListWidget>(t, "TntCheckListBox2");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return uploads.count() > 0 || !t.messages.isEmpty(); }, kTransferMs));
        ASSERT_EQ(uploads.count(), 1) << t.messages.join('\n').toStdString();
        control<QToolButton>(t, "TB76").click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.messages.isEmpty(); }, kTransferMs));
        EXPECT_EQ(t.messages, QStringList{t.program().context().texts.text(119)});
    }
    // The mail may arrive after the program has ended, so its count is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return newMails(exchange.maildir()) == 1; }, 5000));
    const ProgramRun review =
        runScript(QStringLiteral(SAFFIN_SOURCE_DIR "/scripts/exchange-review.sh"), {}, exchange.path());
    ASSERT_EQ(review.exitCode, 0) << review.out.toStdString() << review.err.toStdString();

    {
        // Remembered: the next start talks to the same exchange, the Community tab too.
        TestProgram t(platformWithoutExchange(a, exchange));
        EXPECT_EQ(control<QLineEdit>(t, "ExchangeAddressEdit").text(), exchange.root());
        // Page 8 opens the Community view, which must use the remembered root.
        t.main().pageControl()->setCurrentIndex(8);
        EXPECT_EQ(t.view(QStringLiteral("EmbeddedWB2"))->current(),
                  exchange.root() + QStringLiteral("Saffin/English"));
    }

    TempDataDir b;
    TestProgram t(platformWithoutExchange(b, exchange));
    setExchange(t, typed);
    auto &offers = control<QTreeWidget>(t, "TntListView1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return offers.topLevelItemCount() > 0 || !t.messages.isEmpty(); },
                                kTransferMs));
    auto &languages = control<QComboBox>(t, "TntComboBox6");
    languages.setCurrentIndex(languages.findText(QStringLiteral("German")));
    UpdateTab &update = control<UpdateTab>(t, "TntTabSheet7");
    update.filterListing();
    update.untickAll();
    const QList<QTreeWidgetItem *> found = offers.findItems(kName, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    found[0]->setCheckState(0, Qt::Checked);
    control<QPushButton>(t, "BitBtn1").click();
    RecipeStore &store = t.program().context().store;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !t.messages.isEmpty() || (store.recordCount() == 1 && t.main().windowTitle() == "Saffin");
        },
        kTransferMs));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    EXPECT_TRUE(store.findFirst(kName.toUtf8()).has_value());
    // The status bar reports the count of recipes added.
    EXPECT_EQ(control<QStatusBar>(t, "UpdateStatusBar").currentMessage(),
              QStringLiteral("1 recipe added to the collection"));
}

// An exchange that does not answer is named with what failed; the tabs say so and offer the setting.
TEST(ExchangeLoop, AnExchangeThatDoesNotAnswerIsToldOnEveryOnlineTab)
{
    TempDataDir dir;
    // A port from freePort that nothing listens on, so the exchange never answers.
    const QString dead = QStringLiteral("http://127.0.0.1:%1/").arg(freePort());
    Platform platform = TestProgram::platformFor(dir.path());
    platform.serverRoot = dead;
    TestProgram t(platform);
    // The notices stay hidden until a request has actually failed.
    for (const char *notice : kNotices)
        EXPECT_TRUE(control<QWidget>(t, notice).isHidden()) << "not asked yet: " << notice;

    // A new address that does not answer is refused, naming it; the old one stays.
    setExchange(t, QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.messages.isEmpty(); }, kTransferMs));
    EXPECT_TRUE(
        t.messages.last().startsWith(QStringLiteral("No recipe exchange answers at http://127.0.0.1:")));
    EXPECT_TRUE(t.messages.last().endsWith(QStringLiteral("The exchange stays %1.").arg(dead)));
    EXPECT_EQ(control<QLineEdit>(t, "ExchangeAddressEdit").text(), dead);
    // Nothing was accepted, so no ini has been written.
    EXPECT_FALSE(dir.exists(QStringLiteral("Saffin.ini")));
    t.messages.clear();
    // A non-web scheme is refused at once, with one message and no wait.
    setExchange(t, QStringLiteral("ftp://example.org/"));
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages.first().contains(QStringLiteral("is no web address")));

    // Asked and silent: every online tab says so, and its button leads to the setting.
    t.messages.clear();
    // Asking for offers from the silent exchange is what makes every notice show.
    control<QPushButton>(t, "TntBitBtn3").click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.messages.isEmpty(); }, kTransferMs));
    for (const char *notice : kNotices) {
        SCOPED_TRACE(notice);
        EXPECT_FALSE(control<QWidget>(t, notice).isHidden());
        EXPECT_TRUE(control<QLabel>(t, (QByteArray(notice) + "Text").constData())
                        .text()
                        .startsWith(QStringLiteral("The recipe exchange at %1 does not answer:").arg(dead)));
    }
    // Page 6 is the upload tab; its notice button switches to page 7, where the address is set.
    t.main().pageControl()->setCurrentIndex(6);
    control<QPushButton>(t, "UploadExchangeNoticeButton").click();
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 7);

    // None at all: said in words, no connection tried.
    setExchange(t, QString());
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 7);
    EXPECT_TRUE(dir.read(QStringLiteral("Saffin.ini")).contains("\r\nExchange=\r\n"));
    t.messages.clear();
    // With no exchange, listing uploads tries no connection and says nothing.
    control<QToolButton>(t, "TntToolButton20").click();
    EXPECT_TRUE(t.messages.isEmpty());
    t.main().pageControl()->setCurrentIndex(8);
    // The Community view shows about:blank and its notice instead of loading anything.
    EXPECT_EQ(t.view(QStringLiteral("EmbeddedWB2"))->current(), QStringLiteral("about:blank"));
    EXPECT_FALSE(control<QWidget>(t, "CommunityExchangeNotice").isHidden());
}

/*
 * Connects the language files, the settings kept in m_langIni and the window fonts to the main,
 * search, date and print windows. At start-up applyAtStartUp() fills the language boxes, then
 * either restores from the settings file or falls back to English, and finally applies the texts.
 * SaveSettings() reloads the chosen language, puts its texts into every window through the
 * language table, and writes the settings file again. PanelWidth objects are attached to panels so
 * that a width restored for a page not yet shown survives until that page is shown. Each distinct
 * problem text is reported only once.
 */
#include "ui/main/Settings.h"

#include "core/common/Error.h"
#include "core/common/LanguageTexts.h"
#include "core/store/Categories.h"
#include "ui/about/AboutTab.h"
#include "ui/browse/BrowseTexts.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/Platform.h"
#include "ui/editor/EditorTab.h"
#include "ui/folders/FoldersTab.h"
#include "ui/main/LanguageTable.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ScreenFit.h"
#include "ui/online/UpdateTab.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/print/PrintWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The language boxes of the About tab, the update tab and the editor, which show the same language.
std::array<QComboBox *, 3> languageBoxes(const MainWindow &main)
{
    // The About box comes first; the other code reads the chosen language from it and copies it to
    // the other two boxes.
    return {main.aboutTab()->languageBox(), main.updateTab()->languageBox(), main.editorTab()->languageBox()};
}

// A panel on a page never shown has no laid-out width yet: it keeps the width it was given.
class PanelWidth : public QObject {
public:
    // Parented to the panel, so it is destroyed with it; of() finds it again by its object name.
    PanelWidth(QWidget *panel, int width) : QObject(panel), m_panel(panel), m_width(width)
    {
        setObjectName(QLatin1String(kName));
        panel->installEventFilter(this);
    }
    static PanelWidth *of(QWidget *panel)
    {
        // A null panel, or a panel with no direct child of that name, gives nullptr.
        return panel ? static_cast<PanelWidth *>(
                           panel->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
                     : nullptr;
    }
    // Before the panel's first Show event this returns the remembered width; after it, the panel's
    // real width.
    int width() const { return m_shown ? m_panel->width() : m_width; }
    void set(int width) { m_width = width; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown = true;
        return false;
    }

private:
    static constexpr char kName[] = "PanelWidthMemory";
    QWidget *m_panel;
    int m_width;
    bool m_shown = false;
};

void rememberPanel(QWidget *panel, int width)
{
    // A second call for the same panel does nothing, so the first width given stays.
    if (panel && !PanelWidth::of(panel))
        new PanelWidth(panel, width);
}

int panelWidth(QWidget *panel)
{
    const PanelWidth *memory = PanelWidth::of(panel);
    // With no memory the panel's own width is used, and with no panel 0.
    return memory ? memory->width() : panel ? panel->width() : 0;
}

// Panels sit in splitters; the splitter needs a laid-out size before a width can be given.
void setPanelWidth(QWidget *panel, int width)
{
    if (!panel)
        return;
    // Stored even when the splitter is also set, so panelWidth() returns this width while the page
    // is still unshown.
    if (PanelWidth *memory = PanelWidth::of(panel))
        memory->set(width);
    auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget());
    if (!splitter) {
        panel->resize(width, panel->height());
        return;
    }
    // Activates the window's layout so the splitter's sizes are laid out before being replaced.
    if (QLayout *layout = splitter->window()->layout())
        layout->activate();
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(panel);
    int total = 0;
    for (int s : sizes)
        total += s;
    if (total <= 0)
        total = splitter->width();
    // A neighbour takes the rest so the total stays the same: sizes {200, 600} with index 0 and
    // width 185 give total 800 and {185, 615}. The neighbour never drops below 1.
    sizes[index] = width;
    if (sizes.size() > 1) {
        const int other = index + 1 < sizes.size() ? index + 1 : index - 1;
        sizes[other] = std::max(1, total - width);
    }
    splitter->setSizes(sizes);
}

// The screen the window shows on, less task bars; the window's design size where there is none.
QSize availableScreenSize(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : window.size();
}

} // namespace

// Lists every file in the folder, hidden and system files included, unsorted, with its last
// extension removed: "German.txt" becomes "German", "a.b.txt" becomes "a.b", "README" stays as it
// is. A missing folder gives an empty list.
QStringList ListLanguageFiles(const QString &folder)
{
    QStringList names;
    QDir dir(folder);
    if (!dir.exists())
        return names;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        names.append(dot < 0 ? name : name.left(dot));
    }
    return names;
}

// The first case-insensitive match is selected; no match leaves the box with no selection (index
// -1).
void selectByText(QComboBox &box, const QString &text)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            box.setCurrentIndex(i);
            return;
        }
    box.setCurrentIndex(-1);
}

Settings::Settings(AppContext &context, MainWindow &main, SearchWindow &search, DatePickerWindow &date,
                   PrintWindow &print)
    : m_context(context), m_main(main), m_search(search), m_date(date), m_print(print),
      m_langIni(context.dataDir)
{
}

QString Settings::languageFolder() const
{
    return m_context.platform.languageFolder;
}

void Settings::reportLanguageProblem(const QString &text)
{
    // The set lives as long as this Settings, so a repeated problem is told only once.
    if (m_reported.contains(text))
        return;
    m_reported.insert(text);
    tellProblem(m_context.platform, text);
}

void Settings::loadLanguage(const QString &name)
{
    const QString path = languageFolder() + name + QStringLiteral(".txt");
    try {
        m_context.texts.load(path);
    } catch (const Error &) {
        reportLanguageProblem(
            QCoreApplication::translate(
                "Settings", "The language file \"%1\" could not be read. The texts are shown in English.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Also reported when only part of the file loaded, for example 150 of kCount texts.
    if (m_context.texts.loadedCount() < LanguageTexts::kCount)
        reportLanguageProblem(
            QCoreApplication::translate("Settings", "The language file \"%1\" has only %2 of its %3 texts; "
                                                    "the missing ones are shown in English.")
                .arg(QDir::toNativeSeparators(path))
                .arg(m_context.texts.loadedCount())
                .arg(LanguageTexts::kCount));
}

void Settings::applyAtStartUp()
{
    // The default widths are remembered before the restore, so setPanelWidth() there updates these
    // memories.
    rememberPanel(m_main.catalogueTab()->leftPanel(), 185);
    rememberPanel(m_main.ownRecipesTab()->leftPanel(), 185);
    rememberPanel(m_main.foldersTab()->tree(), 161);
    const QStringList languages = ListLanguageFiles(languageFolder());
    for (QComboBox *box : languageBoxes(m_main)) {
        box->clear();
        box->addItems(languages);
        box->setCurrentIndex(-1); // filling a box selects its first entry; the settings choose
    }

    // Returns false only when the file could not be loaded; then English is chosen and page 9 is
    // shown.
    if (!restoreFromLangIni()) {
        for (QComboBox *box : languageBoxes(m_main))
            selectByText(*box, QStringLiteral("English"));
        loadLanguage(QStringLiteral("English"));
        m_main.pageControl()->setCurrentIndex(9);
    }
    // Without a font of the file's that is installed, the box shows the font the window shows.
    if (QComboBox &fontBox = *m_main.aboutTab()->fontNameBox(); fontBox.currentIndex() < 0)
        selectByText(fontBox, QFontInfo(m_main.font()).family());
    runEveryStep({[this] { ApplyLanguageTexts(); }, [this] { m_main.ReloadFolderTree(); },
                  [this] { m_main.expandFolderTree(); }});
}

bool Settings::restoreFromLangIni()
{
    try {
        // A damaged file still counts as restored, so the English defaults below are not applied
        // over it.
        if (!m_langIni.load())
            return false;
    } catch (const Error &error) {
        // Told at start-up; the file is then never written, so its settings survive.
        reportLanguageProblem(error.text());
        return true;
    }
    // Any failure ends the restore silently: what was applied stays, the rest keeps its default.
    try {
        auto lineAt = [&](LanguageSetting setting) {
            if (const auto text = m_langIni.text(setting))
                return *text;
            throw Error(QString());
        };
        auto number = [&](LanguageSetting setting) {
            if (const auto value = m_langIni.number(setting))
                return *value;
            throw Error(QString());
        };
        const QString language = lineAt(LanguageSetting::Language);
        if (!isLanguageName(language))
            throw Error(QString());
        const QString path = languageFolder() + language + QStringLiteral(".txt");
        // Loaded into a local object first, so a failing load leaves m_context.texts as it was.
        LanguageTexts loaded;
        loaded.load(path);
        m_context.texts = loaded;
        for (QComboBox *box : languageBoxes(m_main))
            selectByText(*box, language);
        AboutTab &about = *m_main.aboutTab();
        selectByText(*about.fontNameBox(), lineAt(LanguageSetting::FontName));
        // A size from the file never exceeds the screen: a damaged line would ask for gigabytes.
        const QSize screen = availableScreenSize(m_main);
        // For example, 99999 on a screen 1040 pixels high becomes 1040, and a negative value
        // becomes 0.
        const int height = std::clamp(number(LanguageSetting::Height), 0, screen.height());
        m_main.resize(m_main.width(), height);
        const int width = std::clamp(number(LanguageSetting::Width), 0, screen.width());
        m_main.resize(width, m_main.height());
        moveIntoScreen(m_main); // the size fits the screen; now the place does too
        selectByText(*about.fontSizeBox(), lineAt(LanguageSetting::FontSize));
        // applyFontName() ends with SaveSettings(), so the file is written at this point, before
        // the panel widths below are set.
        applyFontName();
        // A single saved width serves the left panels of both recipe tabs.
        const int panelLeft = number(LanguageSetting::PanelWidth);
        setPanelWidth(m_main.catalogueTab()->leftPanel(), panelLeft);
        setPanelWidth(m_main.ownRecipesTab()->leftPanel(), panelLeft);
        setPanelWidth(m_main.foldersTab()->tree(), number(LanguageSetting::TreeWidth));
    } catch (const std::exception &) {
    }
    return true;
}

// The search box gets text 126 as its first entry and then dimensions 1 to 6. The main window's
// four boxes get only the six labels. The own-recipes box also gets the favourites entry, and both
// recipe tabs get the all-recipes entry.
void Settings::FillCategoryBoxes()
{
    const std::array<QComboBox *, 4> boxes = m_main.dimensionBoxes();
    for (QComboBox *box : boxes)
        box->clear();
    QComboBox *searchBox = m_search.dimensionBox();
    searchBox->clear();
    searchBox->addItem(m_context.texts.text(126));
    for (int dimension = 1; dimension <= 6; ++dimension) {
        const QString label = QString::fromUtf8(CategoryLabel(m_context.texts, dimension, -1));
        searchBox->addItem(label);
        for (QComboBox *box : boxes)
            box->addItem(label);
    }
    m_main.ownRecipesTab()->dimensionBox()->addItem(m_context.texts.text(120)); // the favourites
    const QString allRecipes =
        allRecipesLabel(languageNamed(m_main.aboutTab()->languageBox()->currentText()));
    m_main.catalogueTab()->addAllRecipesEntry(allRecipes);
    m_main.ownRecipesTab()->addAllRecipesEntry(allRecipes);
    // Index 0 is the entry from text 126, added first.
    searchBox->setCurrentIndex(0);
}

void Settings::ApplyLanguageTexts()
{
    const AboutTab &about = *m_main.aboutTab();
    const QString language = about.languageBox()->currentText();
    // Date style 1 for German, 0 for every other language.
    m_main.setDateStyle(language == QLatin1String("German") ? 1 : 0);
    // The program's messages, Qt's own dialogs and the calendars' month and day names follow the
    // chosen language.
    const std::optional<QLocale> locale = interfaceLocale(language);
    m_interfaceLanguage.use(languageNamed(language), locale);
    // unsetLocale() lets a calendar inherit its parent's locale again when the language has none.
    for (QWidget *calendar : {static_cast<QWidget *>(&m_date), m_main.monthCalendar()}) {
        if (locale)
            calendar->setLocale(*locale);
        else
            calendar->unsetLocale();
    }
    m_main.setKitchenLanguage(languageNamed(language));
    for (const TextPlacement &placement : languageTable()) {
        QWidget *window = nullptr;
        switch (placement.window) {
        case TextWindow::Main:
            window = &m_main;
            break;
        case TextWindow::Search:
            window = &m_search;
            break;
        case TextWindow::Date:
            window = &m_date;
            break;
        case TextWindow::Print:
            window = &m_print;
            break;
        }
        applyPlacement(window, placement, m_context.texts.text(placement.index));
    }
    FillCategoryBoxes();
    // Set again after refilling, because clear() removed every box's selection.
    for (QComboBox *box : m_main.dimensionBoxes())
        box->setCurrentIndex(3);
    m_search.relabel(m_context.texts.text(3), m_context.texts.text(125),
                     {m_context.texts.text(128), m_context.texts.text(21), m_context.texts.text(127)});
    // Runs after the boxes hold their new labels and selection, so the handlers see the new texts.
    m_main.runDimensionChangeHandlers();
}

// This order matters: texts are loaded before they are applied, and the file is written last with
// what the windows then show.
void Settings::SaveSettings()
{
    runEveryStep(
        {[this] { loadChosenLanguage(); }, [this] { ApplyLanguageTexts(); }, [this] { writeLangIni(); }});
}

void Settings::writeLangIni()
{
    const AboutTab &about = *m_main.aboutTab();
    // Without a chosen language the one the file named stays: the user never chose another.
    const bool chosen = about.languageBox()->currentIndex() >= 0;
    LanguageSettings settings;
    if (chosen)
        settings.language = about.languageBox()->currentText();
    // Written from the main window's font, not from the font box, so a box with no selection does
    // not empty it.
    settings.fontName = m_main.font().family();
    settings.height = m_main.height();
    settings.width = m_main.width();
    settings.fontSize = about.fontSizeBox()->currentText();
    // Only the catalogue panel's width is written; restoring applies it to both recipe tabs.
    settings.panelWidth = panelWidth(m_main.catalogueTab()->leftPanel());
    settings.treeWidth = panelWidth(m_main.foldersTab()->tree());
    m_langIni.save(settings);
}

void Settings::loadChosenLanguage()
{
    // No language chosen (the one "Lang.ini" named is missing): the built-in English texts stay.
    const QComboBox &box = *m_main.aboutTab()->languageBox();
    if (box.currentIndex() >= 0)
        loadLanguage(box.currentText());
}

// The About box is the source; the update and editor boxes are set to match it after the save.
void Settings::switchLanguage()
{
    AboutTab &about = *m_main.aboutTab();
    runEveryStep(
        {[this] { loadChosenLanguage(); }, [this] { ApplyLanguageTexts(); }, [this] { SaveSettings(); },
         [&] {
             for (QComboBox *box : {m_main.updateTab()->languageBox(), m_main.editorTab()->languageBox()})
                 selectByText(*box, about.languageBox()->currentText());
         },
         [this] { m_main.ReloadFolderTree(); }});
}

void Settings::applyFontName()
{
    const QString family = m_main.aboutTab()->fontNameBox()->currentText();
    // An empty family leaves every window's font as it is, but the settings are saved either way.
    if (!family.isEmpty())
        for (QWidget *window : std::initializer_list<QWidget *>{&m_main, &m_search, &m_date, &m_print}) {
            QFont font = window->font();
            font.setFamily(family);
            window->setFont(font);
        }
    SaveSettings();
}

// Only "German" or "English" results; any other language gives "English".
QString Settings::CommunityLanguage() const
{
    return m_main.aboutTab()->languageBox()->currentText() == QLatin1String("German")
               ? QStringLiteral("German")
               : QStringLiteral("English");
}

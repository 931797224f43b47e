/*
 * Checks the menu bar built by MenuBar1: the order, names, roles, captions, shortcuts and starting
 * enabled state of every menu and item in English and Italian, read from the tables below. Further
 * tests cover access letters, the quit key taken from a translation, the translation of command
 * and option keys into Qt shortcuts, item lookup by name, and how item commands reach the window
 * in front. MenuBar1::release drops the shared bar so the next instance call builds it again in
 * the language now set.
 */
#include "AppFixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMultiMap>
#include <QSet>

namespace {

// name is the object name, role the menu role, and english and italian the captions, where "-"
// marks a separator; enabledAtStart is the state before any menu is about to be shown.
struct ItemRow {
    const char* name;
    QAction::MenuRole role;
    const char* english;
    const char* italian;
    const char* keys; // portable text, empty for none
    bool enabledAtStart;
};

// Rows follow the order of the items in the menu, as expectMenus compares them by position.
const ItemRow kFileMenu[] = {
    {"fileClose", QAction::NoRole, "&Close", "&Chiudi", "Ctrl+W", true},
    {"UntitledSeparator", QAction::NoRole, "-", "-", "", true},
    {"fileAudacity", QAction::NoRole, "Create mp3/wav audio-file\u2026",
     "Crea file audio mp3/wav\u2026", "Ctrl+Alt+S", true},
    {"fileiTunes", QAction::NoRole, "Match file to iTunes\u2026", "Abbina file a iTunes\u2026", "",
     true},
    {"UntitledSeparator0", QAction::NoRole, "-", "-", "", true},
    {"FileQuit", QAction::QuitRole, "Quit", "Esci", "Ctrl+Q", true},
};
const ItemRow kWindowMenu[] = {
    {"winMinimize", QAction::NoRole, "&Minimize", "&Riduci a icona", "Ctrl+M", true},
};
// The about and update items start disabled and are enabled when the help menu is about to show.
const ItemRow kHelpMenu[] = {
    {"helpHelp", QAction::NoRole, "Cantivel &Help", "&Aiuto di Cantivel", "Ctrl+?", true},
    {"appleM", QAction::ApplicationSpecificRole, "About Cantivel", "Informazioni su Cantivel", "",
     false},
    {"appleDonate", QAction::ApplicationSpecificRole, "Make a &Donation", "Fai una &donazione", "",
     true},
    {"appleUpdate", QAction::ApplicationSpecificRole, "Check for &Updates",
     "&Verifica aggiornamenti", "", false},
    {"appleSep", QAction::ApplicationSpecificRole, "-", "-", "", true},
};

// items points to one of the item tables and count holds its size.
struct MenuRow {
    const char* name;
    const char* english;
    const char* italian;
    const ItemRow* items;
    size_t count;
};

const MenuRow kMenus[] = {
    {"FileMenu", "&File", "A&rchivio", kFileMenu, std::size(kFileMenu)},
    {"winMenu", "&Window", "&Finestra", kWindowMenu, std::size(kWindowMenu)},
    {"helpMenu", "&Help", "&Aiuto", kHelpMenu, std::size(kHelpMenu)},
};

class MenuBar : public AppFixture {
  protected:
    // Compares the bar's top-level actions with kMenus by position and each menu's actions with
    // its item table. The size checks use ASSERT so that an extra or missing entry stops the test
    // before any index runs past the list.
    void expectMenus(bool italian) {
        const QList<QAction*> menus = MenuBar1::instance()->actions();
        ASSERT_EQ(menus.size(), qsizetype(std::size(kMenus)));
        for (size_t m = 0; m < std::size(kMenus); ++m) {
            const MenuRow& row = kMenus[m];
            SCOPED_TRACE(row.name);
            QMenu* menu = menus[m]->menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), row.name);
            EXPECT_EQ(menu->title(), QString::fromUtf8(italian ? row.italian : row.english));
            const QList<QAction*> items = menu->actions();
            ASSERT_EQ(items.size(), qsizetype(row.count));
            for (size_t i = 0; i < row.count; ++i) {
                const ItemRow& item = row.items[i];
                SCOPED_TRACE(item.name);
                EXPECT_EQ(items[i]->objectName(), item.name);
                EXPECT_EQ(items[i]->menuRole(), item.role);
                // A separator is expected to carry no caption, so the "-" in the table is never
                // compared as text.
                const bool separator = qstrcmp(item.english, "-") == 0;
                EXPECT_EQ(items[i]->isSeparator(), separator);
                EXPECT_EQ(items[i]->text(),
                          separator ? QString()
                                    : QString::fromUtf8(italian ? item.italian : item.english));
                EXPECT_EQ(items[i]->shortcut(),
                          QKeySequence(QString::fromLatin1(item.keys), QKeySequence::PortableText));
                EXPECT_EQ(items[i]->isEnabled(), item.enabledAtStart);
            }
        }
    }
};

TEST_F(MenuBar, EnglishMenusItemsKindsCaptionsAndShortcuts) {
    app_->_Startup();
    expectMenus(false);
}

TEST_F(MenuBar, ItalianMenusKeepNamesKindsAndShortcuts) {
    useItalian();
    app_->_Startup();
    expectMenus(true);
}

// Each title must have an access letter, and the set of letters, lowered so case does not count,
// must hold one per menu; a shared letter would make the set smaller.
TEST_F(MenuBar, EveryMenuHasItsOwnAccessLetterInBothLanguages) {
    for (const bool italian : {false, true}) {
        SCOPED_TRACE(italian ? "Italian" : "English");
        if (italian)
            useItalian();
        MenuBar1::release();
        QSet<QChar> letters;
        for (QAction* menu : MenuBar1::instance()->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << menu->text().toStdString();
            const qsizetype mark = menu->text().indexOf(u'&');
            if (mark >= 0)
                letters.insert(menu->text().at(mark + 1).toLower());
        }
        EXPECT_EQ(letters.size(), qsizetype(std::size(kMenus)));
    }
}

// The entries that share an access letter, a line for each letter as
// "A: &Aiuto, &Altro"; empty when every letter is the only one.
std::string accessLetterClashes(const QList<QAction*>& entries) {
    // Groups captions by the key code of their access letter, skipping entries with no letter such
    // as separators. Any key with more than one caption becomes a line in the result.
    QMultiMap<int, QString> captions;
    for (const QAction* entry : entries) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        if (!mnemonic.isEmpty())
            captions.insert(mnemonic[0].key(), entry->text());
    }
    QStringList clashes;
    for (const int key : captions.uniqueKeys())
        if (captions.count(key) > 1)
            clashes << QKeySequence(key).toString() + QStringLiteral(": ") +
                           captions.values(key).join(QStringLiteral(", "));
    return clashes.join(u'\n').toStdString();
}

// Alt and a letter opens a menu, then the letter alone chooses an item: two
// entries with the same letter make that letter choose nothing.
TEST_F(MenuBar, AccessLettersAreUniqueInTheBarAndInEachMenuInBothLanguages) {
    for (const bool italian : {false, true}) {
        SCOPED_TRACE(italian ? "Italian" : "English");
        if (italian)
            useItalian();
        MenuBar1::release();
        const QList<QAction*> menus = MenuBar1::instance()->actions();
        EXPECT_EQ(accessLetterClashes(menus), "") << "menu titles";
        for (const QAction* menu : menus) {
            ASSERT_NE(menu->menu(), nullptr);
            EXPECT_EQ(accessLetterClashes(menu->menu()->actions()), "")
                << menu->text().toStdString();
        }
    }
}

TEST_F(MenuBar, EmptyQuitKeyLeavesTheQuitItemWithoutShortcut) {
    // Replaces only the kQuitCmd text of the "tidbits" context. It is removed right after startup
    // so the other tests keep the real translation.
    OneTextTranslator noQuitKey("tidbits", "kQuitCmd", QStringLiteral(""));
    QCoreApplication::installTranslator(&noQuitKey);
    app_->_Startup();
    QCoreApplication::removeTranslator(&noQuitKey);
    EXPECT_TRUE(MenuBar1::instance()->item("FileQuit")->shortcut().isEmpty());
}

TEST_F(MenuBar, OtherQuitKeyMakesTheQuitShortcut) {
    OneTextTranslator otherKey("tidbits", "kQuitCmd", QStringLiteral("X"));
    QCoreApplication::installTranslator(&otherKey);
    app_->_Startup();
    QCoreApplication::removeTranslator(&otherKey);
    // The quit key text becomes a letter combined with Control.
    EXPECT_EQ(MenuBar1::instance()->item("FileQuit")->shortcut(), QKeySequence("Ctrl+X"));
}

struct ShortcutCase {
    const char* text;
    const char* keys;
};

// Command maps to Ctrl and Option to Alt; "CmdQ" shows that no plus sign is needed after Cmd.
TEST(MenuShortcuts, CommandIsControlAndOptionIsAlt) {
    const ShortcutCase cases[] = {
        {"Cmd+W", "Ctrl+W"}, {"Cmd+Option+S", "Ctrl+Alt+S"},
        {"Cmd+?", "Ctrl+?"}, {"CmdQ", "Ctrl+Q"},
        {"Cmd+M", "Ctrl+M"},
    };
    for (const ShortcutCase& c : cases)
        EXPECT_EQ(MenuBar1::shortcutFromText(c.text),
                  QKeySequence(c.keys, QKeySequence::PortableText))
            << c.text;
}

TEST_F(MenuBar, AboutAndUpdateItemsAreEnabledWhenTheMenusAreUpdated) {
    app_->_Startup();
    EXPECT_FALSE(appleM()->isEnabled());
    EXPECT_FALSE(appleUpdate()->isEnabled());

    // Emitting aboutToShow by hand stands in for opening the help menu.
    emit MenuBar1::instance()->findChild<QMenu*>("helpMenu")->aboutToShow();

    EXPECT_TRUE(appleM()->isEnabled());
    EXPECT_TRUE(appleUpdate()->isEnabled());
    EXPECT_EQ(fileClose()->objectName(), "fileClose");
}

// A window that handles two of the menu commands and counts them.
class CommandWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Records in order each command the window was given.
    QStringList handled;
    Q_INVOKABLE bool _fileClose_Action() {
        handled << "fileClose";
        return true;
    }
    // Returns false, yet the call is still recorded, so the menu bar does not need a true result
    // to count a command as delivered.
    Q_INVOKABLE bool _helpHelp_Action() {
        handled << "helpHelp";
        return false;
    }
};

// The window must really be active, as commands go only to the active window. winMinimize has no
// matching method here, so it must add nothing to handled.
TEST_F(MenuBar, WindowCommandsGoToTheWindowInFront) {
    app_->_Startup();
    CommandWindow front;
    front.show();
    QApplication::setActiveWindow(&front);
    ASSERT_EQ(QApplication::activeWindow(), &front);

    MenuBar1::instance()->item("fileClose")->trigger();
    MenuBar1::instance()->item("helpHelp")->trigger();
    MenuBar1::instance()->item("winMinimize")->trigger(); // not handled by this window

    EXPECT_EQ(front.handled, (QStringList{"fileClose", "helpHelp"}));
}

TEST_F(MenuBar, WindowCommandWithNoWindowInFrontDoesNothing) {
    app_->_Startup();
    // The window is never shown or made active, so the command reaches it not.
    CommandWindow hidden;
    MenuBar1::instance()->item("fileClose")->trigger();
    EXPECT_TRUE(hidden.handled.isEmpty());
}

// Both shown windows must be hidden after Quit.
TEST_F(MenuBar, QuitItemGivesEveryWindowItsCloseRequest) {
    app_->_Startup();
    QMainWindow first;
    QMainWindow second;
    first.show();
    second.show();
    MenuBar1::instance()->item("FileQuit")->trigger();
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
}

// Names come from all three menus, separators included, and an unknown name gives null.
TEST_F(MenuBar, ItemsAreFoundByNameAnywhereInTheBar) {
    app_->_Startup();
    for (const char* name : {"fileClose", "winMinimize", "helpHelp", "appleSep"})
        EXPECT_NE(MenuBar1::instance()->item(name), nullptr) << name;
    EXPECT_EQ(MenuBar1::instance()->item("noSuchItem"), nullptr);
}

TEST_F(MenuBar, SharedInstanceIsBuiltOnce) {
    EXPECT_EQ(MenuBar1::instance(), MenuBar1::instance());
}

} // namespace

#include "MenuBar1Test.moc"

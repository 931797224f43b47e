/*
 * Builds the single shared menu bar on first use and fills it with the File, Window and Help
 * menus. Every menu and item carries an object name, which item() later uses to find it. Choosing
 * an item goes through choose(), which looks up an _<name>_Action method by reflection, first on
 * the object bound to the item and then on the active window. Just before any menu opens,
 * updateMenus lets the application object and the active window adjust item states through an
 * optional Event_EnableMenuItems method.
 */
#include "MenuBar1.h"

#include "tidbits.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace {

QPointer<MenuBar1>& sharedInstance() {
    // A QPointer turns null when the bar is deleted, so instance() builds a new bar after
    // release().
    static QPointer<MenuBar1> menuBar;
    return menuBar;
}

// Calls the object's command method for the item; false when it has none.
bool runCommand(QObject* owner, const QString& itemName) {
    // For "fileClose" the name is "_fileClose_Action". The lookup needs the "()" signature and the
    // call needs only the name; the method must be invokable and return bool.
    const QByteArray method = '_' + itemName.toLatin1() + "_Action";
    if (!owner || owner->metaObject()->indexOfMethod(method + "()") < 0)
        return false;
    bool handled = false;
    QMetaObject::invokeMethod(owner, method.constData(), Qt::DirectConnection,
                              Q_RETURN_ARG(bool, handled));
    // True as soon as the method exists, whatever it returns, so choose() then tries no other
    // object.
    return true;
}

void raiseEnableMenuItems(QObject* owner) {
    if (owner && owner->metaObject()->indexOfMethod("Event_EnableMenuItems()") >= 0)
        QMetaObject::invokeMethod(owner, "Event_EnableMenuItems", Qt::DirectConnection);
}

// The platform's quit command: every window gets its close request, then the
// application quits unless a window stayed open.
void quitApplication() {
    // A window that refuses its close event stays visible and so stops the quit below.
    QApplication::closeAllWindows();
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            return;
    QCoreApplication::quit();
}

} // namespace

MenuBar1* MenuBar1::instance() {
    QPointer<MenuBar1>& menuBar = sharedInstance();
    if (!menuBar)
        menuBar = new MenuBar1();
    return menuBar;
}

void MenuBar1::release() {
    delete sharedInstance();
}

MenuBar1::MenuBar1() : QMenuBar(nullptr) {
    // The order of these calls is the order of the menus in the bar.
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled1() {
    appendMenu("FileMenu", tidbits::kFile());
    appendItem("FileMenu", "fileClose", Kind::MenuItem, true, tidbits::kClose(),
               QStringLiteral("Cmd+W"));
    appendItem("FileMenu", "UntitledSeparator", Kind::MenuItem, true, QStringLiteral("-"));
    appendItem("FileMenu", "fileAudacity", Kind::MenuItem, true, tidbits::kSaveAudacity(),
               QStringLiteral("Cmd+Option+S"));
    appendItem("FileMenu", "fileiTunes", Kind::MenuItem, true, tidbits::kMakeiTunes());
    appendItem("FileMenu", "UntitledSeparator0", Kind::MenuItem, true, QStringLiteral("-"));
    const QString quitKey = tidbits::kQuitCmd();
    // With an empty quit key the item gets no shortcut; a key "Q" gives "CmdQ", which
    // shortcutFromText turns into Cmd+Q.
    appendItem("FileMenu", "FileQuit", Kind::QuitItem, true, tidbits::kQuit(),
               quitKey.isEmpty() ? QString() : QStringLiteral("Cmd") + tidbits::kQuitCmd());
}

void MenuBar1::Untitled2() {
    appendMenu("winMenu", tidbits::kWindow());
    appendItem("winMenu", "winMinimize", Kind::MenuItem, true, tidbits::kMinimize(),
               QStringLiteral("Cmd+M"));
}

void MenuBar1::Untitled3() {
    appendMenu("helpMenu", tidbits::kHelp());
    appendItem("helpMenu", "helpHelp", Kind::MenuItem, true, tidbits::kHelpApp(),
               QStringLiteral("Cmd+?"));
    // Items with the application-specific role go to the application menu on macOS; About and the
    // update check start disabled.
    appendItem("helpMenu", "appleM", Kind::ApplicationMenuItem, false, tidbits::kAbout());
    appendItem("helpMenu", "appleDonate", Kind::ApplicationMenuItem, true, tidbits::kDonate());
    appendItem("helpMenu", "appleUpdate", Kind::ApplicationMenuItem, false, tidbits::kCheckUp());
    appendItem("helpMenu", "appleSep", Kind::ApplicationMenuItem, true, QStringLiteral("-"));
}

QMenu* MenuBar1::appendMenu(const char* name, const QString& caption) {
    QMenu* menu = addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    connect(menu, &QMenu::aboutToShow, this, &MenuBar1::updateMenus);
    return menu;
}

void MenuBar1::appendItem(const char* menuName, const char* name, Kind kind, bool autoEnable,
                          const QString& caption, const QString& shortcutText) {
    // addMenu made each menu a direct child of the bar, so the search need not go deeper.
    auto* menu = findChild<QMenu*>(QLatin1String(menuName), Qt::FindDirectChildrenOnly);
    // The caption "-" makes a separator line, which carries no text of its own.
    const bool separator = caption == QLatin1String("-");
    auto* action = new QAction(separator ? QString() : caption, menu);
    action->setObjectName(QLatin1String(name));
    action->setSeparator(separator);
    action->setEnabled(autoEnable);
    switch (kind) {
    case Kind::MenuItem:
        action->setMenuRole(QAction::NoRole);
        break;
    case Kind::QuitItem:
        action->setMenuRole(QAction::QuitRole);
        break;
    case Kind::ApplicationMenuItem:
        action->setMenuRole(QAction::ApplicationSpecificRole);
        break;
    }
    if (!shortcutText.isEmpty()) {
        action->setShortcut(shortcutFromText(shortcutText));
        // The window in front decides what a command does, so the keys work
        // in every window, not only the one that shows the bar.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    if (kind == Kind::QuitItem)
        connect(action, &QAction::triggered, this, &quitApplication);
    else if (!action->isSeparator())
        connect(action, &QAction::triggered, this, [this, name] { choose(QLatin1String(name)); });
    menu->addAction(action);
}

QAction* MenuBar1::item(const QString& name) const {
    return findChild<QAction*>(name);
}

void MenuBar1::bind(QObject* owner, const QString& itemName) {
    // A later bind for the same item replaces the earlier owner. A deleted owner leaves a null
    // pointer, and choose() then falls back to the active window.
    mBindings.insert(itemName, owner);
}

void MenuBar1::offerShortcutsIn(QWidget* window) {
    for (QAction* action : findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            window->addAction(action);
}

QKeySequence MenuBar1::shortcutFromText(const QString& shortcutText) {
    QString keys = shortcutText;
    // Example: "CmdQ" gets its "+" to become "Cmd+Q" and then "Ctrl+Q"; "Cmd+Option+S" becomes
    // "Ctrl+Alt+S". PortableText reads Ctrl as Command on macOS.
    if (keys.startsWith(QLatin1String("Cmd")) && !keys.startsWith(QLatin1String("Cmd+")))
        keys.insert(3, u'+');
    keys.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    keys.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return QKeySequence(keys, QKeySequence::PortableText);
}

void MenuBar1::choose(const QString& itemName) {
    if (!runCommand(mBindings.value(itemName), itemName))
        runCommand(QApplication::activeWindow(), itemName);
}

void MenuBar1::updateMenus() {
    raiseEnableMenuItems(QCoreApplication::instance());
    // The active window goes second, so its enabling has the last word.
    raiseEnableMenuItems(QApplication::activeWindow());
}

QAction* appleUpdate() {
    return MenuBar1::instance()->item(QStringLiteral("appleUpdate"));
}
QAction* appleM() {
    return MenuBar1::instance()->item(QStringLiteral("appleM"));
}
QAction* fileClose() {
    return MenuBar1::instance()->item(QStringLiteral("fileClose"));
}

#pragma once

#include <QHash>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

class QMenu;

// The program's one menu bar, File, Window and Help, shared by the application
// object and the main window. Items are found by name. Choosing an item calls
// the method _<item name>_Action of the object bound to it (the application
// object's items), else of the window in front when it has that method.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

  public:
    // The shared instance, built on first use in the language in use then.
    static MenuBar1* instance();
    // Releases the shared instance at program end.
    static void release();

    // The item of that name anywhere in the bar, or null.
    QAction* item(const QString& name) const;

    // owner handles the item itemName whatever window is in front.
    void bind(QObject* owner, const QString& itemName);

    // The items' shortcuts work in window too, also once no window shows the
    // bar (off the Mac a bar's keys otherwise work only while it is shown).
    void offerShortcutsIn(QWidget* window);

    // Turns a shortcut text ("Cmd+W", "Cmd+Option+S", "CmdQ") into keys: Command
    // is Control outside macOS, as Qt maps it.
    static QKeySequence shortcutFromText(const QString& shortcutText);

  private:
    enum class Kind { MenuItem, QuitItem, ApplicationMenuItem };

    MenuBar1();
    void Untitled1();
    void Untitled2();
    void Untitled3();

    QMenu* appendMenu(const char* name, const QString& caption);
    void appendItem(const char* menuName, const char* name, Kind kind, bool autoEnable,
                    const QString& caption, const QString& shortcutText = {});
    void choose(const QString& itemName);
    void updateMenus();

    QHash<QString, QPointer<QObject>> mBindings;
};

// Item accessors: the item of that name in the application's menu bar.
QAction* appleUpdate();
QAction* appleM();
QAction* fileClose();

#pragma once

#include <QApplication>

#include <memory>

// The application object: starts the program, tidies the bundle, opens the
// main window and cleans up when the program quits.
class App : public QApplication {
    Q_OBJECT

  public:
    // What start-up needs of the main window.
    class MainWindow {
      public:
        virtual ~MainWindow() = default;
        // Builds the single main window, hidden, without opening its controls.
        virtual void make() = 0;
        // Runs the open handler of every control, then the window's own.
        virtual void open() = 0;
        // Restores the settings and shows the window.
        virtual void readPref() = 0;
    };

    App(int& argc, char** argv, std::unique_ptr<MainWindow> mainWindow);
    ~App() override;

    // The running application object, or null when there is none.
    static App* instance();

    // The program's main routine: initialises the application, starts it up
    // and runs the event loop until the application quits.
    static int _Main(int& argc, char** argv, std::unique_ptr<MainWindow> mainWindow);

    // File types, menu bar, the application's commands and the hidden main
    // window, in that order; the open event is the event loop's first act.
    void _Startup();

    // The long version text ("1.2.3, © holder") and the version numbers.
    static QString longVersion();
    static int majorVersion();
    static int minorVersion();
    static int bugVersion();

    static QString kAppleDonate();

    Q_INVOKABLE void Event_EnableMenuItems();
    Q_INVOKABLE bool _appleUpdate_Action();
    Q_INVOKABLE bool _appleM_Action();
    Q_INVOKABLE bool _appleDonate_Action();

  public slots:
    // Opens the main window's controls, restores its settings and shows it;
    // the program's icon is set after that, from the event loop, so the
    // window shows without waiting for the icon theme.
    void Event_Open();
    void Event_Close();

  protected:
    void setProjLang();
    void setBundle();
    void setFlat();

  private:
    void _NewAppInstance();
    void _ApplicationAddMenuHandlers();
    void _MakeDefaultView();
    void setProgramIcon();

    std::unique_ptr<MainWindow> mMainWindow;
};

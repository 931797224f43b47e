#pragma once

#include "App.h"
#include "mainWin.h"

#include <QPointer>

class RealPlatform;

// Start-up's way to the single main window: it chooses what the window works
// with, the shell's services and the real platform, or the platform given.
class MainWinAtStartUp final : public App::MainWindow {
  public:
    // platform, when given, stays alive as long as the window it is given to.
    explicit MainWinAtStartUp(const mainWin::Platform* platform = nullptr) : mPlatform(platform) {}

    void make() override;
    void open() override;
    void readPref() override;

  private:
    const mainWin::Platform* mPlatform;
    // The platform made here, when none was given; the window owns it.
    QPointer<RealPlatform> mRealPlatform;
};

#pragma once

#include "App.h"

// Start-up's way to the single main window.
class MainWinAtStartUp final : public App::MainWindow {
  public:
    void make() override;
    void open() override;
    void readPref() override;
};

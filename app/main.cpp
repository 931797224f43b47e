#include "App.h"
#include "mainWin.h"

namespace {

// Start-up's way to the single main window.
class MainWinAtStartUp final : public App::MainWindow {
  public:
    void make() override { mainWin::instance(); }
    void open() override { mainWin::instance()->openControls(); }
    void readPref() override { mainWin::instance()->readPref(); }
};

} // namespace

int main(int argc, char** argv) {
    return App::_Main(argc, argv, std::make_unique<MainWinAtStartUp>());
}

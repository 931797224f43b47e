#include "App.h"
#include "MainWinAtStartUp.h"

int main(int argc, char** argv) {
    return App::_Main(argc, argv, std::make_unique<MainWinAtStartUp>());
}

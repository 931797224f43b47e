#include "MainWinAtStartUp.h"

#include "mainWin.h"

void MainWinAtStartUp::make() {
    mainWin::instance();
}

void MainWinAtStartUp::open() {
    mainWin::instance()->openControls();
}

void MainWinAtStartUp::readPref() {
    mainWin::instance()->readPref();
}

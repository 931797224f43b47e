#include "MainWinAtStartUp.h"

#include "ShellForWindow.h"
#include "mainWin.h"

void MainWinAtStartUp::make() {
    mainWin::useShell(&shellForWindow());
    mainWin::instance();
}

void MainWinAtStartUp::open() {
    mainWin::instance()->openControls();
}

void MainWinAtStartUp::readPref() {
    mainWin::instance()->readPref();
}

#pragma once

#include "WindowShell.h"

// The shell's services as the main window asks for them; one for the program.
WindowShell& shellForWindow();

#pragma once

#include <QString>

class QWidget;

// Full keyboard access: whether the Tab key reaches every control or only
// text boxes and lists, as the system is set. Read afresh at every call.
namespace KeyboardUIMode {

// True when full keyboard access is on: the global default
// AppleKeyboardUIMode has its bit of value 2 set where the `defaults` command
// exists, else the desktop's own tab-focus setting says all controls.
bool GetMode();

// The mode from what `defaults read` ended with: off on a failure, else the
// number at the start of the output tested for bit 2.
bool modeFromDefaults(int exitStatus, const QString& output);

// Lets the Tab key reach the window's buttons, popup lists, check boxes, radio
// buttons, tab panels and sliders, or not; other controls are left alone.
void SetControls(QWidget* window, bool flag);

} // namespace KeyboardUIMode

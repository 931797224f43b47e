/*
 * Reads the system's full keyboard access setting and applies it to one window's controls by
 * adding or removing the Tab bit of their focus policies. GetMode asks the `defaults` command
 * where it exists and passes its exit code and output to modeFromDefaults. SetControls is then
 * given that result.
 */
#include "KeyboardUIMode.h"

#include "Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace KeyboardUIMode {
namespace {

// A stuck command must not hold the window's activation for ever.
constexpr int kDefaultsWaitMs = 5000;
constexpr qint32 kFullAccessBit = 2;

void setTabStop(QWidget* control, bool flag) {
    // Only the Tab bit changes, so click and wheel focus stay: StrongFocus turns into ClickFocus
    // when flag is off and back when it is on.
    const int policy = control->focusPolicy();
    control->setFocusPolicy(
        static_cast<Qt::FocusPolicy>(flag ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

// A bevel button's own flag: whether it takes the focus at all.
void setAcceptsFocus(QWidget* control, bool flag) {
    control->setFocusPolicy(flag ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace

bool modeFromDefaults(int exitStatus, const QString& output) {
    if (exitStatus != 0)
        return false;
    // An output of "3" gives 3 & 2 = 2, so on; "1" gives 0, so off.
    return (text::toInt32(text::val(text::trim(output))) & kFullAccessBit) != 0;
}

bool GetMode() {
    const QString defaults = QStandardPaths::findExecutable(QStringLiteral("defaults"));
    if (defaults.isEmpty())
        return QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls;
    QProcess command;
    command.start(defaults, {QStringLiteral("read"), QStringLiteral("-g"),
                             QStringLiteral("AppleKeyboardUIMode")});
    // On a timeout the process is killed and waited for, and the mode counts as off.
    if (!command.waitForFinished(kDefaultsWaitMs)) {
        command.kill();
        command.waitForFinished();
        return false;
    }
    if (command.exitStatus() != QProcess::NormalExit)
        return false;
    return modeFromDefaults(command.exitCode(),
                            QString::fromLocal8Bit(command.readAllStandardOutput()));
}

void SetControls(QWidget* window, bool flag) {
    if (!window)
        return;
    // findChildren searches all descendants, so controls inside group boxes and panels are reached
    // too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(control))
            setTabStop(control, flag);
        if (qobject_cast<QToolButton*>(control)) {
            // Tool buttons get their Tab bit set first, then setAcceptsFocus replaces the whole
            // policy, so they end as StrongFocus or NoFocus.
            setTabStop(control, flag);
            setAcceptsFocus(control, flag);
        }
        if (qobject_cast<QComboBox*>(control))
            setTabStop(control, flag);
        if (qobject_cast<QCheckBox*>(control))
            setTabStop(control, flag);
        if (qobject_cast<QRadioButton*>(control))
            setTabStop(control, flag);
        if (qobject_cast<QTabWidget*>(control) || qobject_cast<QTabBar*>(control))
            setTabStop(control, flag);
        if (qobject_cast<QSlider*>(control))
            setTabStop(control, flag);
    }
}

} // namespace KeyboardUIMode

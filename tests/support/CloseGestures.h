#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The three ways a user closes the main window: the title bar's close button
// (the window system's close request), the Close command's keys and the Quit
// command's keys, both through the menu bar's shortcuts.
enum class CloseGesture { CloseButton, CloseCommand, Quit };

inline const char* closeGestureName(CloseGesture gesture) {
    static const char* const names[] = {"CloseButton", "CloseCommand", "Quit"};
    return names[int(gesture)];
}

inline void sendCloseGesture(QWidget* window, CloseGesture gesture) {
    switch (gesture) {
    case CloseGesture::CloseButton: {
        QCloseEvent request;
        QCoreApplication::sendEvent(window->windowHandle(), &request);
        break;
    }
    case CloseGesture::CloseCommand:
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        break;
    case CloseGesture::Quit:
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        break;
    }
}

/*
 * An application-wide event filter that follows one key's held state from key events, and clears
 * it when the application stops being active.
 */
#include "HeldKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

HeldKeyFilter::HeldKeyFilter(int key, QObject* parent) : QObject(parent), mKey(key) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HeldKeyFilter::~HeldKeyFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat sends release and press pairs while the key is down; ignoring them keeps the
        // state true until the real release.
        if (key->key() == mKey && !key->isAutoRepeat())
            mHeld = event->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::ApplicationDeactivate:
        mHeld = false;
        break;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive)
            mHeld = false;
        break;
    default:
        break;
    }
    // The event is never consumed, so each control still receives it.
    return QObject::eventFilter(watched, event);
}

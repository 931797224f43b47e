#include "MouseHandlers.h"

#include <QMouseEvent>
#include <QWidget>

MouseHandlers::MouseHandlers(QWidget* control) : QObject(control), mControl(control) {
    control->installEventFilter(this);
}

bool MouseHandlers::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mControl || !mControl->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        mClickTaken = down && down(*static_cast<QMouseEvent*>(event));
        return mClickTaken;
    }
    case QEvent::MouseMove: {
        if (mClickTaken && drag)
            drag(*static_cast<QMouseEvent*>(event));
        return mClickTaken;
    }
    case QEvent::MouseButtonRelease: {
        if (!mClickTaken)
            return false;
        mClickTaken = false;
        if (up)
            up(*static_cast<QMouseEvent*>(event));
        return true;
    }
    case QEvent::Enter:
        if (enter)
            enter();
        return false;
    case QEvent::Leave:
        if (exit)
            exit();
        return false;
    default:
        return false;
    }
}

#include "ControlTimer.h"

#include <algorithm>

ControlTimer::ControlTimer(QObject* parent) : QObject(parent) {
    mNext.setSingleShot(true);
    mNext.setTimerType(Qt::PreciseTimer);
    connect(&mNext, &QTimer::timeout, this, &ControlTimer::fire);
}

void ControlTimer::start() {
    startAfter(mInterval);
}

void ControlTimer::startAfter(int milliseconds) {
    mActive = true;
    mNext.start(std::max(0, milliseconds));
}

void ControlTimer::stop() {
    mActive = false;
    mNext.stop();
}

void ControlTimer::fire() {
    mSinceFire.start();
    if (mSingleShot)
        mActive = false;
    emit timeout();
    // Restarted or stopped by the action: that decision stands.
    if (!mActive || mNext.isActive())
        return;
    const qint64 remaining = mInterval - mSinceFire.elapsed();
    mNext.start(int(std::max<qint64>(0, remaining)));
}

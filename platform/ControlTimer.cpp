#include "ControlTimer.h"

#include <algorithm>

ControlTimer::ControlTimer(QObject* parent) : QObject(parent) {
    next_.setSingleShot(true);
    next_.setTimerType(Qt::PreciseTimer);
    connect(&next_, &QTimer::timeout, this, &ControlTimer::fire);
}

void ControlTimer::start() {
    active_ = true;
    next_.start(interval_);
}

void ControlTimer::stop() {
    active_ = false;
    next_.stop();
}

void ControlTimer::fire() {
    sinceFire_.start();
    if (singleShot_)
        active_ = false;
    emit timeout();
    // Restarted or stopped by the action: that decision stands.
    if (!active_ || next_.isActive())
        return;
    const qint64 remaining = interval_ - sinceFire_.elapsed();
    next_.start(int(std::max<qint64>(0, remaining)));
}

#pragma once

#include <QString>

namespace realtime {

// Asks that the calling thread be scheduled in real time at `priority`
// (1 = lowest), so that a busy desktop does not starve the thread that
// renders the sound: directly where the user's limits allow it (as for the
// audio group), else through RealtimeKit on the system bus, which desktops
// use to hand it out. Empty when granted, else why not; the thread then keeps
// its normal scheduling.
QString raiseThisThread(int priority);

} // namespace realtime

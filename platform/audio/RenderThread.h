#pragma once

#include <QString>

#include <functional>

// The thread that renders a sound device's buffer: raised to real time where
// the system lets it, and given a buffer it can keep from running dry.
namespace renderthread {

// Asks that the calling thread be scheduled in real time at `priority`;
// empty when granted, else why not (realtime::raiseThisThread).
using Raise = std::function<QString(int priority)>;

// On the thread that renders, before its device asks for a buffer: raises
// it with `raise`, and returns the frames of buffer that suit what it got
// and the server it plays through, which the sound log tells with the answer.
int raise(const Raise& raise, double sampleRate, bool throughPipeWire);

} // namespace renderthread

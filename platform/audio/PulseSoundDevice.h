#pragma once

#include "RenderThread.h"
#include "SoundDevice.h"

// PulseAudio's stream, rendered a chunk at a time the moment the server asks
// for it, so the buffer is the size asked for (FluidSynth's own PulseAudio
// driver keeps a single period, whatever audio.periods says) and when each
// frame is heard is known from where the server says it plays.
namespace pulse {
// Waits as long as a server that took the connection takes to answer.
// Nullptr when no stream opens; `serverFound` then tells whether a server
// took the connection (and refused the stream, or went away). The thread
// that renders is raised with `raise` (realtime::raiseThisThread).
std::unique_ptr<SoundDevice> open(SoundSource& source, double sampleRate,
                                  const renderthread::Raise& raise, bool& serverFound);
} // namespace pulse

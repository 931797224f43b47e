#pragma once

#include <QLoggingCategory>

// The sound's diagnostics: which device plays, its latency, what failed, and
// what FluidSynth and ALSA themselves report. Quiet unless asked for:
//   QT_LOGGING_RULES="cantivel.sound=true" cantivel
Q_DECLARE_LOGGING_CATEGORY(soundLog)

struct FluidSynthLibrary;

namespace soundlog {
// Routes FluidSynth's and ALSA's messages into the sound log; once, as
// FluidSynth is loaded.
void routeLibraryMessages(const FluidSynthLibrary& fluid);
} // namespace soundlog

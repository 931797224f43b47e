#pragma once

#include "DeadlineEventLoop.h"
#include "EscKeyFilter.h"
#include "FluidSynthNoteOutput.h"
#include "SteadyClock.h"
#include "mainWin.h"

#include <QObject>

// What the program's main window plays on: FluidSynth on the real clock,
// stopped by the Esc key held anywhere in the application. Given to the
// window as its child, it dies with the window, after the window's players.
class RealPlatform : public QObject {
  public:
    mainWin::Platform parts() { return {mOutput, mClock, mCancelKey, mLoop}; }
    // The synth and its font load once the window is up (or at the first
    // note, should that come first): loading beside the window's start slowed it.
    void startSound() { mOutput.startLoading(); }

  private:
    static FluidSynthOptions loadingLater() {
        FluidSynthOptions options;
        options.loading = FluidSynthOptions::Loading::Later;
        return options;
    }

    SteadyClock mClock;
    EscKeyFilter mCancelKey;
    DeadlineEventLoop mLoop{mClock};
    FluidSynthNoteOutput mOutput{loadingLater()};
};

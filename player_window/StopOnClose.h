#pragma once

#include "NoteOutput.h"
#include "Waiting.h"

// Stands between the players and the platform's Esc key and note output.
// Once the window closes, Esc reads as held and no further note starts, so a
// play that is running stops as Esc stops it, and the notes already sounding
// still end.
class StopOnClose : public CancelKey, public NoteOutput {
  public:
    StopOnClose(CancelKey& esc, NoteOutput& output) : mEsc(esc), mOutput(output) {}

    void windowClosing() { mClosing = true; }
    bool closing() const { return mClosing; }

    bool isPressed() override { return mClosing || mEsc.isPressed(); }
    bool abandoned() const override { return mClosing; }

    void setInstrument(int program) override { mOutput.setInstrument(program); }
    int instrument() const override { return mOutput.instrument(); }
    void playNote(int note, int velocity, double atMicroseconds) override {
        if (!mClosing || velocity == 0)
            mOutput.playNote(note, velocity, atMicroseconds);
    }
    void withdrawNotesFrom(double atMicroseconds) override {
        mOutput.withdrawNotesFrom(atMicroseconds);
    }
    double leadInMicroseconds() const override { return mOutput.leadInMicroseconds(); }
    double bufferMicroseconds() const override { return mOutput.bufferMicroseconds(); }
    bool instrumentReady() const override { return mOutput.instrumentReady(); }
    bool cannotSound() const override { return mOutput.cannotSound(); }
    bool deviceReady() const override { return mOutput.deviceReady(); }

  private:
    CancelKey& mEsc;
    NoteOutput& mOutput;
    bool mClosing = false;
};

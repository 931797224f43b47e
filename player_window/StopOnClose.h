#pragma once

#include "NoteOutput.h"
#include "Waiting.h"

// Stands between the players and the platform's Esc key and note output.
// Once the window closes, Esc reads as held and no further note starts, so a
// play that is running stops as Esc stops it, and the notes already sounding
// still end.
class StopOnClose : public CancelKey, public NoteOutput {
  public:
    StopOnClose(CancelKey& esc, NoteOutput& output) : esc_(esc), output_(output) {}

    void windowClosing() { closing_ = true; }
    bool closing() const { return closing_; }

    bool isPressed() override { return closing_ || esc_.isPressed(); }

    void setInstrument(int program) override { output_.setInstrument(program); }
    int instrument() const override { return output_.instrument(); }
    void playNote(int note, int velocity) override {
        if (!closing_ || velocity == 0)
            output_.playNote(note, velocity);
    }

  private:
    CancelKey& esc_;
    NoteOutput& output_;
    bool closing_ = false;
};

#pragma once

// General MIDI note output: a program (instrument) 1 to 128 and play-note,
// velocity 0 ending the note.
class NoteOutput {
  public:
    virtual ~NoteOutput() = default;
    virtual void setInstrument(int program) = 0;
    virtual int instrument() const = 0;
    virtual void playNote(int note, int velocity) = 0;
};

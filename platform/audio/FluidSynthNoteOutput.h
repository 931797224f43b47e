#pragma once

#include "NoteOutput.h"

#include <QString>

#include <memory>
#include <vector>

struct FluidSynthOptions {
    // Live plays through the first sound device that opens; Offline opens
    // none and plays only into render().
    enum class Audio { Live, Offline };
    Audio audio = Audio::Live;
    // Empty: the sound font that soundfont::locate() finds.
    QString soundFontPath;
    double sampleRate = 44100;
};

// The General MIDI note output, played by FluidSynth on channel 0.
//
// Notes go through FluidSynth's sequencer on the synth's own sample clock, so
// each one starts with the 64-frame block that holds its time whenever the
// call came, as long as it came before that time. Live, the time is the
// steady clock (SteadyClock), heard one audio buffer later; offline, it is
// the time rendered since the output was made, sample n at n / sampleRate().
//
// Live, the sound device is opened on the first note and closed again when
// nothing has sounded for a few seconds, so an idle program costs nothing.
//
// The synth is made and its sound font loaded on a worker thread, so
// construction returns at once; the font's samples are read as an instrument
// needs them. Calls made meanwhile are kept: the last instrument is chosen,
// the sound device opens once the synth exists and the notes still held start
// as soon as the font has loaded; notes already ended by then are dropped.
// Without a sound device or a sound font the output plays silently (one line
// on stderr says so) and keeps accepting calls. Destroying it while the font
// still loads does not wait for the load.
//
// Offline use, e.g. to hear a melody in a test:
//   FluidSynthNoteOutput out({FluidSynthOptions::Audio::Offline});
//   out.waitUntilLoaded();                    // false: no font, all silent
//   out.setInstrument(41);
//   out.playNote(60, 100, 0);
//   out.playNote(60, 0, 1000000);
//   std::vector<float> a = out.render(66150);  // the second, then the release
class FluidSynthNoteOutput : public NoteOutput {
  public:
    explicit FluidSynthNoteOutput(const FluidSynthOptions& options = {});
    ~FluidSynthNoteOutput() override;
    FluidSynthNoteOutput(const FluidSynthNoteOutput&) = delete;
    FluidSynthNoteOutput& operator=(const FluidSynthNoteOutput&) = delete;

    // Program 1 to 128; values outside are brought into that range. It takes
    // effect at once.
    void setInstrument(int program) override;
    int instrument() const override;
    // Note 0 to 127 (others are ignored); velocity 0 ends the note.
    void playNote(int note, int velocity, double atMicroseconds) override;
    void withdrawNotesFrom(double atMicroseconds) override;

    // Blocks until the sound font has loaded or failed to; true when loaded.
    bool waitUntilLoaded();
    // Offline only: waits for the font, then renders frames of sound, the
    // left and right channels mixed into one, samples in -1 to 1. Empty when live.
    std::vector<float> render(int frames);
    double sampleRate() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

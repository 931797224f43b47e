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
// The sound font loads on a worker thread, so construction returns at once.
// Calls made meanwhile are kept: the last instrument is chosen and the notes
// still held start as soon as the font has loaded; notes already ended by
// then are dropped. Without a sound device or a sound font the output plays
// silently (one line on stderr says so) and keeps accepting calls.
//
// Offline use, e.g. to hear a melody in a test:
//   FluidSynthNoteOutput out({FluidSynthOptions::Audio::Offline});
//   out.waitUntilLoaded();                  // false: no font, all silent
//   out.setInstrument(41);
//   out.playNote(60, 100);
//   std::vector<float> a = out.render(44100);  // one second at 44.1 kHz
//   out.playNote(60, 0);
//   std::vector<float> b = out.render(22050);  // the release
// Calls take effect at the start of the next render(), so a player driven
// by a virtual clock renders the time that passed since its last call,
// (now - last) * sampleRate() / 1e6 frames, before each playNote().
class FluidSynthNoteOutput : public NoteOutput {
  public:
    explicit FluidSynthNoteOutput(const FluidSynthOptions& options = {});
    ~FluidSynthNoteOutput() override;
    FluidSynthNoteOutput(const FluidSynthNoteOutput&) = delete;
    FluidSynthNoteOutput& operator=(const FluidSynthNoteOutput&) = delete;

    // Program 1 to 128; values outside are brought into that range.
    void setInstrument(int program) override;
    int instrument() const override;
    // Note 0 to 127 (others are ignored); velocity 0 ends the note.
    void playNote(int note, int velocity) override;

    // Blocks until the sound font has loaded or failed to; true when loaded.
    bool waitUntilLoaded();
    // Offline only: waits for the font, then renders frames of sound, the
    // left and right channels mixed into one, samples in -1 to 1. Empty when live.
    std::vector<float> render(int frames);
    double sampleRate() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

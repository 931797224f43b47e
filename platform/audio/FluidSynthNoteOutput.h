#pragma once

#include "NoteOutput.h"

#include <QString>

#include <memory>
#include <vector>

class Clock;
class SoundDeviceOpener;

struct FluidSynthOptions {
    // Live plays through a sound device; Offline opens none and plays only
    // into render().
    enum class Audio { Live, Offline };
    Audio audio = Audio::Live;
    // Empty: the first of the sound fonts soundfont::candidates() finds
    // that loads.
    QString soundFontPath;
    double sampleRate = 44100;
    // Live: where the sound device comes from; empty, the system's
    // (systemSoundDevices()).
    std::shared_ptr<SoundDeviceOpener> devices;
    // Live: the clock notes are stamped on, which the sound device's times
    // are told on too, and which paces the attempts to open a device; empty,
    // the steady clock (SteadyClock).
    std::shared_ptr<const Clock> clock;
    // AtOnce: the synth and its font load from construction on. Later: from
    // startLoading() or the first call that needs them, so a window being
    // built does not share the machine with the load.
    enum class Loading { AtOnce, Later };
    Loading loading = Loading::AtOnce;
};

// The General MIDI note output, played by FluidSynth on channel 0.
//
// Each note is stamped with the time it is to be heard and starts with the
// synth's block of 64 frames that holds that time, whenever the call came, as
// long as it came before the block was rendered. Live, the time is the
// options' clock, the steady clock unless told: the sound device tells at
// each buffer when its first frame will be heard, so a note is heard at its
// time once the device's latency is covered by sending it ahead
// (kLookAheadMicroseconds), and after an underrun or a stall the notes that
// follow keep their time. Offline, the time is that of the sound rendered
// since the output was made, frame n at n / sampleRate().
//
// Live, the sound device is opened by a thread of the output's own when a
// note comes or a play asks whether it is ready (deviceReady()), so no call
// waits on the sound server, and closed again a few seconds after the last
// note has ended and its release has sounded, so an idle program costs
// nothing. Without a sound device or a sound font the output plays silently
// (the sound log says why) and keeps accepting calls. A device that cannot
// open is tried again at a note seconds later; one whose server went away
// after it had played (a restart), at once (DeviceRetryPace).
//
// The synth is made and its sound font loaded on a worker thread, so
// construction (or startLoading()) returns at once; a font found that does
// not load gives way to the next found. The font's samples are
// read there as an instrument is chosen, and none for the percussion channel.
// Notes asked for meanwhile wait for the font: those still held then start,
// those already ended are dropped. Destroying the output while the font still
// loads does not wait for the load.
//
// Offline use, e.g. to hear a melody in a test:
//   FluidSynthNoteOutput out({FluidSynthOptions::Audio::Offline});
//   out.setInstrument(41);
//   out.waitUntilLoaded();                    // false: no font, all silent
//   out.playNote(60, 100, 0);
//   out.playNote(60, 0, 1000000);
//   std::vector<float> a = out.render(66150);  // the second, then the release
class FluidSynthNoteOutput : public NoteOutput {
  public:
    explicit FluidSynthNoteOutput(const FluidSynthOptions& options = {});
    ~FluidSynthNoteOutput() override;
    FluidSynthNoteOutput(const FluidSynthNoteOutput&) = delete;
    FluidSynthNoteOutput& operator=(const FluidSynthNoteOutput&) = delete;

    // Program 1 to 128; values outside are brought into that range. Its
    // samples are read on the loader thread; until they are, notes sound on
    // the instrument before (instrumentReady()).
    void setInstrument(int program) override;
    int instrument() const override;
    // Note 0 to 127 (others are ignored); velocity 0 ends the note.
    void playNote(int note, int velocity, double atMicroseconds) override;
    void withdrawNotesFrom(double atMicroseconds) override;
    // Live: until the frames it renders next are heard, or with no device
    // open, until the first frames of the next device are.
    double leadInMicroseconds() const override;
    // Live: the buffer of the device that plays, or that played last; 0
    // before any, and offline.
    double bufferMicroseconds() const override;
    // False until the font and the chosen instrument's samples are read;
    // asking starts the load.
    bool instrumentReady() const override;
    // True once neither a sound font nor the synth itself could be loaded.
    bool cannotSound() const override;
    // Live: false until a device plays and has told when it plays what it
    // renders; asking opens one. True offline, and when no device can open.
    bool deviceReady() const override;

    // Starts loading the synth and its font, unless it has started.
    void startLoading();
    // Blocks until the sound font and the chosen instrument have loaded, or
    // the font failed to; true when loaded.
    bool waitUntilLoaded();
    // Offline only: waits for the font, then renders frames of sound, the
    // left and right channels mixed into one, samples in -1 to 1. Empty when live.
    std::vector<float> render(int frames);
    double sampleRate() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

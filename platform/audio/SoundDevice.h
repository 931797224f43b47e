#pragma once

#include <QString>

#include <memory>

// What a sound device plays. The device calls render() on a thread of its
// own, buffer after buffer, for as long as it is open.
class SoundSource {
  public:
    virtual ~SoundSource() = default;
    // Fills `frames` frames of each channel. The first of them is heard at
    // heardAtMicroseconds on the steady clock (SteadyClock), as the device
    // measures it now: its latency counts from the moment of the call. NaN
    // when the device cannot tell this time.
    // False once all has sounded and nothing more is to come: the source's
    // owner closes the device then, unless a note comes first.
    virtual bool render(float* left, float* right, int frames, double heardAtMicroseconds) = 0;
    // The device can play no more (its server went away): it is to be closed.
    virtual void deviceFailed() = 0;
};

// An open sound device, playing its source until it is closed (destroyed).
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // For the sound log: what plays and with what latency.
    virtual QString description() const = 0;
    // How far ahead of hearing it the device may have its source render:
    // its whole buffer, which it fills whenever it gets round to it.
    virtual double bufferMicroseconds() const = 0;
};

// Opens the sound device. open() may wait on a sound server for as long as
// the server makes it, so it is called only on the note output's own device
// thread, never where a window waits.
class SoundDeviceOpener {
  public:
    virtual ~SoundDeviceOpener() = default;
    // The device playing source at sampleRate, or nullptr when none opens.
    virtual std::unique_ptr<SoundDevice> open(SoundSource& source, double sampleRate) = 0;
};

// The system's sound: PulseAudio (which PipeWire desktops serve too) where it
// is built in, else FluidSynth's own driver (Core Audio on macOS, ALSA).
std::unique_ptr<SoundDeviceOpener> systemSoundDevices();

#include "FluidDriverSoundDevice.h"
#include "SoundDevice.h"
#include "SoundLog.h"

#ifdef CANTIVEL_HAVE_PULSE
#include "PulseSoundDevice.h"
#include "RealTimeThread.h"
#endif

namespace {

class SystemSoundDevices : public SoundDeviceOpener {
  public:
    std::unique_ptr<SoundDevice> open(SoundSource& source, double sampleRate) override {
#ifdef __APPLE__
        return fluiddriver::open("coreaudio", source, sampleRate);
#else
#ifdef CANTIVEL_HAVE_PULSE
        bool serverFound = false;
        if (auto device = pulse::open(source, sampleRate, realtime::raiseThisThread, serverFound))
            return device;
        // Not played around: ALSA's default device leads to the same server
        // (its PulseAudio plug-in), with a latency no one can tell.
        if (serverFound)
            return nullptr;
#endif
        // JACK is left out: opening it can start a JACK server.
        return fluiddriver::open("alsa", source, sampleRate);
#endif
    }
};

} // namespace

std::unique_ptr<SoundDeviceOpener> systemSoundDevices() {
    return std::make_unique<SystemSoundDevices>();
}

#include "FluidDriverSoundDevice.h"

#include "FluidSynthLibrary.h"
#include "SteadyClock.h"

#include <algorithm>

namespace {

// As large as the PulseAudio stream's buffer in real time (RenderThread.cpp),
// in periods the driver keeps.
constexpr int kPeriodFrames = 1024;
constexpr int kPeriods = 4;

class FluidDriverSoundDevice : public SoundDevice {
  public:
    FluidDriverSoundDevice(const FluidSynthLibrary& fluid, const char* driver, SoundSource& source,
                           double sampleRate)
        : mFluid(fluid), mName(QString::fromLatin1(driver)), mSource(source),
          mLatencyMicroseconds(kPeriodFrames * (kPeriods - 1) * 1e6 / sampleRate),
          mBufferMicroseconds(kPeriodFrames * kPeriods * 1e6 / sampleRate),
          mSettings(fluid.new_fluid_settings()) {
        if (!mSettings)
            return;
        fluid.fluid_settings_setstr(mSettings, "audio.driver", driver);
        fluid.fluid_settings_setnum(mSettings, "synth.sample-rate", sampleRate);
        fluid.fluid_settings_setint(mSettings, "audio.period-size", kPeriodFrames);
        fluid.fluid_settings_setint(mSettings, "audio.periods", kPeriods);
        mDriver = fluid.new_fluid_audio_driver2(mSettings, &FluidDriverSoundDevice::render, this);
    }
    ~FluidDriverSoundDevice() override {
        if (mDriver)
            mFluid.delete_fluid_audio_driver(mDriver);
        if (mSettings)
            mFluid.delete_fluid_settings(mSettings);
    }

    bool isOpen() const { return mDriver != nullptr; }
    QString description() const override {
        return QStringLiteral("FluidSynth's %1 driver, %2 periods of %3 frames asked, "
                              "latency taken as %4 ms")
            .arg(mName)
            .arg(kPeriods)
            .arg(kPeriodFrames)
            .arg(mLatencyMicroseconds / 1000, 0, 'f', 1);
    }

    double bufferMicroseconds() const override { return mBufferMicroseconds; }

  private:
    // On the driver's thread: the period it asks for is heard once the
    // periods queued before it have played.
    static int render(void* data, int frames, int effects, float* effect[], int outputs,
                      float* out[]) {
        auto* self = static_cast<FluidDriverSoundDevice*>(data);
        for (int i = 0; i < effects; ++i)
            std::fill_n(effect[i], frames, 0.0f);
        if (outputs < 2)
            return FLUID_FAILED;
        self->mSource.render(out[0], out[1], frames,
                             self->mClock.microseconds() + self->mLatencyMicroseconds);
        return FLUID_OK;
    }

    const FluidSynthLibrary& mFluid;
    const QString mName;
    SoundSource& mSource;
    const double mLatencyMicroseconds;
    const double mBufferMicroseconds;
    const SteadyClock mClock;
    fluid_settings_t* const mSettings;
    fluid_audio_driver_t* mDriver = nullptr;
};

} // namespace

std::unique_ptr<SoundDevice> fluiddriver::open(const char* driver, SoundSource& source,
                                               double sampleRate) {
    const FluidSynthLibrary* fluid = fluidSynth();
    if (!fluid)
        return nullptr;
    auto device = std::make_unique<FluidDriverSoundDevice>(*fluid, driver, source, sampleRate);
    if (!device->isOpen())
        return nullptr;
    return device;
}

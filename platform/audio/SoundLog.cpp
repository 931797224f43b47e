#include "SoundLog.h"

#include "FluidSynthLibrary.h"

#include <cstdarg>
#include <cstdio>

#ifdef CANTIVEL_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#endif

// Warnings too are off by default: a failed driver or an odd sound font is
// something the program handles, not something to print on every run.
Q_LOGGING_CATEGORY(soundLog, "cantivel.sound", QtCriticalMsg)

namespace {

void logFluidMessage(int level, const char* message, void*) {
    if (level <= FLUID_WARN)
        qCWarning(soundLog, "FluidSynth: %s", message);
    else
        qCDebug(soundLog, "FluidSynth: %s", message);
}

#ifdef CANTIVEL_HAVE_ALSA
void logAlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                    ...) {
    if (!soundLog().isWarningEnabled())
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCWarning(soundLog, "ALSA: %s (%s:%d %s, error %d)", text, file, line, function, error);
}
#endif

} // namespace

void soundlog::routeLibraryMessages(const FluidSynthLibrary& fluid) {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid.fluid_set_log_function(level, logFluidMessage, nullptr);
#ifdef CANTIVEL_HAVE_ALSA
    // ALSA is in the process when FluidSynth brought it; not loaded for this alone.
    if (void* alsa = dlopen(CANTIVEL_ALSA_LIBRARY, RTLD_LAZY | RTLD_NOLOAD)) {
        if (auto setHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
                dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(logAlsaMessage);
        dlclose(alsa);
    }
#endif
}

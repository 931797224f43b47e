#include "FluidSynthLibrary.h"

#include "RuntimeLibrary.h"
#include "SoundLog.h"

std::optional<FluidSynthLibrary> FluidSynthLibrary::load(const char* file) {
    return runtimelibrary::load<FluidSynthLibrary>(
        file, [](FluidSynthLibrary& table, const auto& resolve) {
#define CANTIVEL_FLUIDSYNTH_RESOLVE(name) resolve(#name, table.name);
            CANTIVEL_FLUIDSYNTH_FUNCTIONS(CANTIVEL_FLUIDSYNTH_RESOLVE)
#undef CANTIVEL_FLUIDSYNTH_RESOLVE
        });
}

const FluidSynthLibrary* fluidSynth() {
    static const std::optional<FluidSynthLibrary> library = [] {
        std::optional<FluidSynthLibrary> loaded =
            FluidSynthLibrary::load(CANTIVEL_FLUIDSYNTH_LIBRARY);
        if (loaded)
            soundlog::routeLibraryMessages(*loaded);
        return loaded;
    }();
    return library ? &*library : nullptr;
}

#include "FluidSynthLibrary.h"

#include "SoundLog.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool resolve(void* library, const char* file, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        qCWarning(soundLog, "%s lacks %s", file, name);
    return function != nullptr;
}

} // namespace

std::optional<FluidSynthLibrary> FluidSynthLibrary::load(const char* file) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(soundLog, "cannot load %s: %s", file, dlerror());
        return std::nullopt;
    }
    FluidSynthLibrary functions;
    bool complete = true;
#define CANTIVEL_FLUIDSYNTH_RESOLVE(name)                                                          \
    complete = resolve(library, file, #name, functions.name) && complete;
    CANTIVEL_FLUIDSYNTH_FUNCTIONS(CANTIVEL_FLUIDSYNTH_RESOLVE)
#undef CANTIVEL_FLUIDSYNTH_RESOLVE
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    return functions;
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

/*
 * Loads the PulseAudio table once, resolving each listed function by its own name.
 */
#include "PulseLibrary.h"

#include "RuntimeLibrary.h"

const PulseLibrary* pulseLibrary() {
    static const std::optional<PulseLibrary> library = runtimelibrary::load<PulseLibrary>(
        CANTIVEL_PULSE_LIBRARY, [](PulseLibrary& table, const auto& resolve) {
// #name gives the string looked up; table.name is the member it fills.
#define CANTIVEL_PULSE_RESOLVE(name) resolve(#name, table.name);
            CANTIVEL_PULSE_FUNCTIONS(CANTIVEL_PULSE_RESOLVE)
#undef CANTIVEL_PULSE_RESOLVE
        });
    return library ? &*library : nullptr;
}

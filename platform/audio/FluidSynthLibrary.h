#pragma once

#include <optional>

#include <fluidsynth.h>

// FluidSynth, loaded when the synth is first made, on the thread that makes
// it (RuntimeLibrary.h): the functions this program calls, each under its
// FluidSynth name.
#define CANTIVEL_FLUIDSYNTH_FUNCTIONS(F)                                                           \
    F(new_fluid_settings)                                                                          \
    F(delete_fluid_settings)                                                                       \
    F(fluid_settings_setint)                                                                       \
    F(fluid_settings_setnum)                                                                       \
    F(fluid_settings_setstr)                                                                       \
    F(new_fluid_synth)                                                                             \
    F(delete_fluid_synth)                                                                          \
    F(fluid_is_soundfont)                                                                          \
    F(fluid_synth_sfload)                                                                          \
    F(fluid_synth_program_change)                                                                  \
    F(fluid_synth_noteon)                                                                          \
    F(fluid_synth_noteoff)                                                                         \
    F(fluid_synth_write_float)                                                                     \
    F(fluid_synth_get_active_voice_count)                                                          \
    F(new_fluid_audio_driver2)                                                                     \
    F(delete_fluid_audio_driver)                                                                   \
    F(fluid_set_log_function)

struct FluidSynthLibrary {
#define CANTIVEL_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
    CANTIVEL_FLUIDSYNTH_FUNCTIONS(CANTIVEL_FLUIDSYNTH_MEMBER)
#undef CANTIVEL_FLUIDSYNTH_MEMBER

    // The library file, found as the system finds libraries; nothing when it
    // is missing or lacks one of the functions (the sound log says which).
    // It stays loaded for the rest of the process.
    static std::optional<FluidSynthLibrary> load(const char* file);
};

// The FluidSynth the program was built with, loaded by the first caller
// (callers on other threads meanwhile wait for it); null when it cannot be
// loaded, and the program plays silently.
const FluidSynthLibrary* fluidSynth();

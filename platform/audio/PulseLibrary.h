/*
 * Lists the PulseAudio client functions the program calls, each once, as a call of a macro
 * parameter F, and builds a table of function pointers from that list. The struct below expands
 * the list to declare one member per name. PulseLibrary.cpp expands it again to resolve each
 * member by the same name as a string when the library loads. A function added to the list thus
 * gets both its member and its lookup at once. It must also be declared by pulse/pulseaudio.h,
 * because its member's type is taken from that declaration.
 */
#pragma once

#include <optional>

#include <pulse/pulseaudio.h>

// PulseAudio's client library, loaded when a sound device is first opened,
// on the thread that opens it (RuntimeLibrary.h): the functions this program
// calls, each under its PulseAudio name.
#define CANTIVEL_PULSE_FUNCTIONS(F)                                                                \
    F(pa_threaded_mainloop_new)                                                                    \
    F(pa_threaded_mainloop_free)                                                                   \
    F(pa_threaded_mainloop_start)                                                                  \
    F(pa_threaded_mainloop_stop)                                                                   \
    F(pa_threaded_mainloop_lock)                                                                   \
    F(pa_threaded_mainloop_unlock)                                                                 \
    F(pa_threaded_mainloop_wait)                                                                   \
    F(pa_threaded_mainloop_signal)                                                                 \
    F(pa_threaded_mainloop_get_api)                                                                \
    F(pa_context_new)                                                                              \
    F(pa_context_unref)                                                                            \
    F(pa_context_connect)                                                                          \
    F(pa_context_disconnect)                                                                       \
    F(pa_context_errno)                                                                            \
    F(pa_context_get_state)                                                                        \
    F(pa_context_set_state_callback)                                                               \
    F(pa_context_get_server_info)                                                                  \
    F(pa_operation_get_state)                                                                      \
    F(pa_operation_unref)                                                                          \
    F(pa_proplist_new)                                                                             \
    F(pa_proplist_free)                                                                            \
    F(pa_proplist_sets)                                                                            \
    F(pa_stream_new_with_proplist)                                                                 \
    F(pa_stream_unref)                                                                             \
    F(pa_stream_connect_playback)                                                                  \
    F(pa_stream_disconnect)                                                                        \
    F(pa_stream_get_state)                                                                         \
    F(pa_stream_get_timing_info)                                                                   \
    F(pa_stream_set_state_callback)                                                                \
    F(pa_stream_set_write_callback)                                                                \
    F(pa_stream_set_latency_update_callback)                                                       \
    F(pa_stream_update_timing_info)                                                                \
    F(pa_stream_write)                                                                             \
    F(pa_strerror)                                                                                 \
    F(pa_gettimeofday)                                                                             \
    F(pa_timeval_add)                                                                              \
    F(pa_timeval_age)

// Holds one pointer per listed function, in the list's order, each typed exactly as the library
// declares it. A call through pa().name(...) is therefore checked for its arguments and result
// like a direct call would be. Every member starts null, and pulseLibrary() hands out the table
// only when loading produced one, so callers reach it only through that function.
struct PulseLibrary {
// decltype(&::name) takes the type from the global declaration in pulse/pulseaudio.h. The leading
// :: makes it name that function rather than the member being declared under the same name. A name
// missing from the header fails to compile here. The helper macro is undefined right after, so its
// name is free again past the struct.
#define CANTIVEL_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    CANTIVEL_PULSE_FUNCTIONS(CANTIVEL_PULSE_MEMBER)
#undef CANTIVEL_PULSE_MEMBER
};

// The PulseAudio the program was built with, loaded by the first caller
// (callers on other threads meanwhile wait for it); null when it cannot be
// loaded, and no PulseAudio stream opens.
const PulseLibrary* pulseLibrary();

/*
 * Wraps dlopen, dlsym and dlclose, logging each failed open or lookup to the sound log and
 * returning null for the caller to check.
 */
#include "RuntimeLibrary.h"

#include "SoundLog.h"

#include <dlfcn.h>

void* runtimelibrary::open(const char* file) {
    // RTLD_NOW binds every symbol at once, so a missing dependency fails here.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        qCWarning(soundLog, "cannot load %s: %s", file, dlerror());
    return library;
}

void runtimelibrary::close(void* library) {
    dlclose(library);
}

void* runtimelibrary::function(void* library, const char* file, const char* name) {
    void* found = dlsym(library, name);
    if (!found)
        qCWarning(soundLog, "%s lacks %s", file, name);
    return found;
}

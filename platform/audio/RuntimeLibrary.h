#pragma once

#include <optional>
#include <type_traits>

// Sound libraries the program opens when it first needs them, on the thread
// that needs them, rather than with the program: mapping them and their own
// libraries (codecs, SDL, JACK) slowed the window's start. A table of a
// library's functions is a struct with a member under each function's name.
namespace runtimelibrary {

// The library, found as the system finds libraries; null when it cannot be
// opened (the sound log says why). Closed only by close().
void* open(const char* file);
void close(void* library);
// The library's function `name`; null when it lacks it (the sound log says so).
void* function(void* library, const char* file, const char* name);

// Opens file and fills a Table through resolveAll(table, resolve), which
// calls resolve(name, table.member) for each of its functions; nothing
// unless every function was there. The library then stays open.
template <typename Table, typename ResolveAll>
std::optional<Table> load(const char* file, ResolveAll resolveAll) {
    void* library = open(file);
    if (!library)
        return std::nullopt;
    Table table;
    bool complete = true;
    resolveAll(table, [&](const char* name, auto& member) {
        member = reinterpret_cast<std::remove_reference_t<decltype(member)>>(
            function(library, file, name));
        complete = member && complete;
    });
    if (!complete) {
        close(library);
        return std::nullopt;
    }
    return table;
}

} // namespace runtimelibrary

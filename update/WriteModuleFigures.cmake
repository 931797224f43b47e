# Writes the figures of the client's module as linked, which the program checks
# before it loads a module: its file name, size and SHA-256.
# Usage: cmake -DMODULE=<module file> -DOUTPUT=<source file> -P WriteModuleFigures.cmake
file(SIZE "${MODULE}" size)
file(SHA256 "${MODULE}" sha256)
get_filename_component(name "${MODULE}" NAME)
file(WRITE "${OUTPUT}" "// Written from ${name} as linked; a new link writes it again.
#include \"BuiltModule.h\"

namespace builtModule {
extern const char kFileName[] = \"${name}\";
extern const qint64 kSize = ${size};
extern const char kSha256[] = \"${sha256}\";
} // namespace builtModule
")

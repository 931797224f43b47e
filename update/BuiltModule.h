#pragma once

#include <QtGlobal>

// The update client's module as this build linked it, written down by the
// build (WriteModuleFigures.cmake): the program loads no other.
namespace builtModule {

extern const char kFileName[];
extern const qint64 kSize;
// In hexadecimal.
extern const char kSha256[];

} // namespace builtModule

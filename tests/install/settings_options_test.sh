#!/usr/bin/env bash
# Configures a fresh build with unusual values for the packager's cache options
# and checks that the program's settings and the desktop files carry them, and
# that a bundle identifier prefix without its closing "." is refused.
# Usage: settings_options_test.sh <source folder> <C++ compiler>
set -euo pipefail
source=$1 cxx=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
configure() {
  cmake -S "$source" -B "$work/build" -DCANTIVEL_TESTS=OFF -DCANTIVEL_BENCH=OFF "$@" >"$work/configure.log" 2>&1
}

# A quote and a backslash must reach the program as written, not break its build.
host='http://updates.example/a"b\c'
configure "-DCANTIVEL_UPDATE_HOST=$host" -DCANTIVEL_BUNDLE_IDENTIFIER_PREFIX=com.example. ||
  fail "configuring with the options failed: $(cat "$work/configure.log")"
cat >"$work/probe.cpp" <<'PROBE'
#include "Settings.h"
#include <cstdio>
int main() {
    std::printf("%s\n%s\n%s\n%s\n", settings::kUpdateHost, settings::kBundleIdentifierPrefix,
                settings::kApplicationId, settings::kApplicationsFolder);
}
PROBE
"$cxx" -std=c++20 -I"$source/platform" -I"$work/build/platform/generated" "$work/probe.cpp" -o "$work/probe" ||
  fail "Settings.h does not compile with these values"
expected=$(printf '%s\n' "$host" com.example. com.example.Cantivel /usr/bin)
[ "$("$work/probe")" = "$expected" ] || fail "the program reads $("$work/probe"), not $expected"
grep -qx "Icon=com.example.Cantivel" "$work/build/resources/com.example.Cantivel.desktop" ||
  fail "the desktop entry is not named after the identifier prefix"

rm -rf "$work/build"
configure -DCANTIVEL_BUNDLE_IDENTIFIER_PREFIX=com.example && fail "a prefix without its closing \".\" was accepted"
grep -q "CANTIVEL_BUNDLE_IDENTIFIER_PREFIX must be" "$work/configure.log" || fail "the refusal does not say why"
echo "the cache options reach the program and the desktop files"

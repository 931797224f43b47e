#!/usr/bin/env bash
# A build given a donation page, a software page and an update host of its own
# shows and opens them in English and in Italian: configures such a build,
# builds the addresses test there and runs it. The build folder is kept, so a
# later run rebuilds only what changed.
# Usage: build_addresses_test.sh <source folder> <build folder> <C++ compiler> [compiler launcher]
set -euo pipefail
source=$1 build=$2 cxx=$3 launcher=${4:-}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# A percent sign and a query must come through as written.
donation='https://gifts.own.example/give%2Fnow?to=all'
software=https://maker.own.example/apps
host=http://news.own.example:8080/cantivel

# No build type: neither optimised nor with debug information, the quickest to compile.
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER="$cxx" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" -DCANTIVEL_BENCH=OFF -DCANTIVEL_SANITIZE=OFF \
  -DCANTIVEL_SANITIZE_THREAD=OFF "-DCANTIVEL_DONATION_URL=$donation" \
  "-DCANTIVEL_MAKER_SOFTWARE_URL=$software" "-DCANTIVEL_UPDATE_HOST=$host" >"$build.configure.log" 2>&1 ||
  fail "configuring with addresses of its own failed: $(cat "$build.configure.log")"
for address in "$donation" "$software" "$host"; do
  grep -qF "\"$address\"" "$build/platform/generated/SettingsValues.h" ||
    fail "the build's settings do not hold $address"
done
cmake --build "$build" --target build_addresses_tests -j3 >"$build.build.log" 2>&1 ||
  fail "building the addresses test failed: $(tail -n 40 "$build.build.log")"
QT_QPA_PLATFORM=offscreen "$build/tests/shell/build_addresses_tests"

#!/usr/bin/env bash
# Runs a probe from the bundle's bin folder, where the program is: it must find
# the update client's module in the bundle's PlugIns folder and load it.
# Usage: module_in_bundle_test.sh <bundle folder> <probe>
set -euo pipefail
bundle=$1 probe=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

placed=$(mktemp "$bundle/bin/module-probe.XXXXXX")
said=$(mktemp)
trap 'rm -f "$placed" "$said"' EXIT
install -m 755 "$probe" "$placed"
found=$("$placed" 2>"$said") || fail "the module at ${found:-no path} was not loaded: $(cat "$said")"
[ "$(dirname "$(readlink -f "$found")")" = "$(readlink -f "$bundle/PlugIns")" ] ||
  fail "the module is looked for at $found, outside $bundle/PlugIns"
echo "the module is found and loaded at $found"

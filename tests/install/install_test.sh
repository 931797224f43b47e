#!/usr/bin/env bash
# Installs the built program into a temporary prefix, checks the installed tree
# and the desktop's files, then starts the installed program through its link
# on a private X display, waits for its window and quits it with its shortcut.
# Usage: install_test.sh <build folder> <application id> <bundle identifier prefix>
#   <update module probe>
set -euo pipefail
build=$1 app_id=$2 id_prefix=$3 module_probe=$4

work=$(mktemp -d)
xvfb='' program=''
cleanup() {
  local pid
  for pid in $program $xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $program $xvfb; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
bundle=$prefix/lib/cantivel
share=$prefix/share

# The program folder and the link to its executable.
for file in lib/cantivel/bin/cantivel lib/cantivel/Info.plist \
  lib/cantivel/Resources/app60.png lib/cantivel/Resources/QuestionDeep.png \
  lib/cantivel/Resources/c1.png lib/cantivel/Resources/it.lproj/cantivel.qm \
  lib/cantivel/PlugIns/libcantivel_update_client.so \
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  "share/mime/packages/$app_id.xml"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$bundle/bin/cantivel" ] || fail "the program is not executable"
[ -L "$prefix/bin/cantivel" ] || fail "bin/cantivel is not a link"
case $(readlink "$prefix/bin/cantivel") in
  /*) fail "bin/cantivel links to an absolute path, so a moved or staged tree breaks" ;;
esac
[ "$(readlink -f "$prefix/bin/cantivel")" = "$(readlink -f "$bundle/bin/cantivel")" ] ||
  fail "bin/cantivel does not lead to the program"
grep -q CFBundleIdentifier "$bundle/Info.plist" && fail "the installed Info.plist is not the pristine one"

# The update check finds its client's module where the program looks, and the
# module is still the one built (the program refuses any other), stripped
# install included.
module_in_bundle=$(dirname "$0")/../update/module_in_bundle_test.sh
"$module_in_bundle" "$bundle" "$module_probe" >/dev/null || fail "the installed program has no update module"
cmake --install "$build" --prefix "$work/stripped" --strip >/dev/null
"$module_in_bundle" "$work/stripped/lib/cantivel" "$module_probe" >/dev/null ||
  fail "the program installed stripped has no update module"

# Staged for a package: everything under DESTDIR, nothing at the prefix itself.
DESTDIR=$work/stage cmake --install "$build" --prefix "$work/staged" >/dev/null
[ -L "$work/stage$work/staged/bin/cantivel" ] || fail "the link ignores DESTDIR"
[ -e "$work/staged" ] && fail "installing with DESTDIR wrote outside it"

# Icons at the theme's usual sizes, square, with a see-through background.
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(/usr/bin/identify -format '%wx%h %A' "$icon")" = "${size}x$size True" ] ||
    fail "$icon is not a ${size}x$size picture with transparency"
done

# Uninstalling by the manifest: removing every file it lists leaves nothing of ours,
# the link in bin included.
cmake --install "$build" --prefix "$work/removed" >/dev/null
xargs -d '\n' rm -f <"$build/install_manifest.txt"
left=$(find "$work/removed" ! -type d)
[ -z "$left" ] || fail "removing what install_manifest.txt lists leaves: $left"

# One main category, a window class the desktop can match, and a scalable icon.
entry=$share/applications/$app_id.desktop
desktop-file-validate --warn-kde "$entry" | grep . &&
  fail "desktop-file-validate has hints or warnings on the desktop entry"
grep -qx "StartupWMClass=Cantivel" "$entry" || fail "the desktop entry has no StartupWMClass=Cantivel"
svg=$share/icons/hicolor/scalable/apps/$app_id.svg
[ -f "$svg" ] || fail "no scalable icon"
[ "$(rsvg-convert -w 64 -h 64 "$svg" | /usr/bin/identify -format '%wx%h %A' -)" = "64x64 True" ] ||
  fail "the scalable icon does not draw as a square picture with transparency"

# The desktop entry and the metadata pass their validators and agree with the tree.
entry=$share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry names another icon"
grep -qx "Exec=cantivel" "$entry" || fail "the desktop entry starts another program"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo names another desktop entry"

# The file type the entry claims is the one the MIME package gives the preferences file.
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the package"
mime_type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$entry")
grep -q "^[0-9]*:$mime_type:Cantivel Preferences" "$work/mime/globs2" ||
  fail "the preferences file is not recognised as $mime_type"

# The installed program, started through the link on a display of its own.
mkdir -p "$work/config" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
source "$(dirname "$0")/../support/private_x_server.sh"
start_private_x_server "$work/xvfb.log" 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
xvfb=$xvfb_pid

(cd "$work/home" && HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime \
  XDG_DATA_DIRS=$share:/usr/share QT_QPA_PLATFORM=xcb exec "$prefix/bin/cantivel") >"$work/program.log" 2>&1 &
program=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Cantivel$' | head -1) ||
  fail "the main window did not show: $(cat "$work/program.log")"
[ -s "$work/config/Cantivel Preferences" ] || fail "the preferences were not written at start"
# The desktop entry's StartupWMClass is the window's class (the second WM_CLASS field).
[[ $(xprop -id "$window" WM_CLASS) == *", \"$(sed -n 's/^StartupWMClass=//p' "$entry")\"" ]] ||
  fail "the window's class $(xprop -id "$window" WM_CLASS) is not the desktop entry's StartupWMClass"
# Housekeeping found the folder two levels above the real executable, not the link's.
grep -q "<string>${id_prefix}cantivel</string>" "$bundle/Info.plist" ||
  fail "the program did not find its Info.plist through the link"
[ -d "$bundle/Resources/English.lproj" ] || fail "the program did not find its Resources through the link"
# The icon is set just after the window shows. A 32 px size comes from the
# installed icon theme, not from the bundle's 60 px picture.
shows_installed_icon() { [[ $(xprop -id "$window" _NET_WM_ICON 2>/dev/null) == *"Icon (32 x 32)"* ]]; }
for _ in $(seq 300); do shows_installed_icon && break; sleep 0.1; done
shows_installed_icon || fail "the main window does not show the installed icon"

timeout 30 xdotool windowfocus --sync "$window" || fail "the main window cannot take the focus"
xdotool key ctrl+q
for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not quit with Ctrl+Q"
status=0
wait "$program" || status=$?
program=''
[ "$status" -eq 0 ] || fail "the program quit with status $status: $(cat "$work/program.log")"
echo "installed, validated, started and quit"

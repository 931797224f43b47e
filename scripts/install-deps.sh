#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
  libfluidsynth-dev libpulse-dev libdbus-1-dev fluidr3mono-gm-soundfont timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick sox fonts-lohit-beng-bengali
  desktop-file-utils appstream shared-mime-info hicolor-icon-theme xdotool x11-utils librsvg2-bin
  pulseaudio pulseaudio-utils aubio-tools python3
  pipewire pipewire-pulse wireplumber dbus-user-session
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what Korvandiste needs on Debian 12 (as root, or through sudo), then the npm
# packages and the build. Safe to run again: only missing packages are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake pkg-config
  libgtk-4-dev libwebkitgtk-6.0-dev libbrotli-dev libglib2.0-dev
  libgtest-dev
  xvfb xauth xdotool xclip x11-utils dbus at-spi2-core
  webkit2gtk-driver chromium
  imagemagick sqlite3 curl faketime
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

npm ci --no-audit --no-fund

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

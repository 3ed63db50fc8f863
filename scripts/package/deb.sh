#!/usr/bin/env bash
# Builds the Debian package of Korvandiste with CPack, installs it on this machine with apt,
# starts the installed app under Xvfb and quits it, then removes and purges the package and
# checks that none of its files is left. Prints every step's output. Needs root or sudo, and
# the packages of scripts/setup.sh.
#
#   scripts/package/deb.sh [BUILD_DIR]     (default build-package)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${1:-build-package}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
step() { echo; echo "=== $*"; }
die() { echo "FAIL: $*"; exit 1; }

if dpkg-query -W -f='${Status}' korvandiste 2>/dev/null | grep -q 'ok installed'; then
  die "korvandiste is already installed here; remove it first (apt remove korvandiste)"
fi

step "configure and build ($build)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

step "package (cpack -G DEB)"
rm -f "$build"/korvandiste_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/korvandiste_*_"$(dpkg --print-architecture)".deb)
if [ "${#debs[@]}" != 1 ] || [ ! -f "${debs[0]}" ]; then
  die "expected one package in $build, found: ${debs[*]}"
fi
deb=$root/${debs[0]}
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

step "install (apt install $deb)"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
installed_files=$(dpkg -L korvandiste)
echo "$installed_files"
[ "$(command -v korvandiste)" = /usr/bin/korvandiste ] || die "korvandiste is not /usr/bin/korvandiste"

step "start /usr/bin/korvandiste under Xvfb, then quit with Ctrl+Q"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
# A home of its own, so that the run neither reads nor changes the user's data.
env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
  bash scripts/with-session-bus.sh \
  xvfb-run -a -s "-screen 0 1920x1080x24" \
  bash scripts/package/start-and-quit.sh /usr/bin/korvandiste \
  /usr/share/applications/com.korvandiste.desktop.desktop "$build/installed-app.png" ||
  die "the installed app did not start and quit cleanly"
echo "data the app kept in its home:"
(cd "$work/home" && find . -path ./.cache -prune -o -type f -print | sort)

step "remove (apt remove korvandiste)"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y korvandiste
step "purge (apt purge korvandiste)"
# The package has no configuration files, so removing it normally leaves dpkg nothing to purge.
if dpkg-query -W korvandiste >/dev/null 2>&1; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y korvandiste
else
  echo "dpkg no longer knows korvandiste after the removal: nothing left to purge"
fi

step "check that nothing of the package is left"
left=0
if dpkg-query -W -f='${Status}\n' korvandiste 2>/dev/null | grep -qv '^unknown ok not-installed$\|^$'; then
  echo "dpkg still knows the package: $(dpkg-query -W -f='${Status}' korvandiste)"
  left=1
fi
while IFS= read -r path; do
  # Directories are shared with other packages and stay; every file of ours must be gone.
  if [ -e "$path" ] && [ ! -d "$path" ]; then
    echo "left behind: $path"
    left=1
  fi
done <<<"$installed_files"
found=$(find /usr /etc /var/lib/dpkg/info \( -name '*korvandiste*' \) -print 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "left behind:"
  echo "$found"
  left=1
fi
[ "$left" = 0 ] || die "files of the package are left after purge"
echo "no file of the package is left"
echo
echo "deb.sh: all steps passed ($deb)"

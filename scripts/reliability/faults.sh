#!/usr/bin/env bash
# Faults around the real app (tests/reliability/faults.test.ts): storage writes refused (a full
# file system, a read-only data folder, the web storage quota), data and cache folders that
# cannot be made, SIGKILL right after a change, and a second start while one runs. A few
# minutes. Runs as root (it mounts small file systems in the test homes). Brings build/ and
# build-automation/ up to date first (the cases check the host's own behaviour, so a stale
# executable would fail them); KORVANDISTE_RELEASE_BINARY / KORVANDISTE_AUTOMATION_BINARY pick
# other executables, used as they are. Not part of the test command.
#
#   bash scripts/reliability/faults.sh
set -uo pipefail
cd "$(dirname "$0")/../.."

[ "$(id -u)" = 0 ] || { echo "faults: run as root (the cases mount tmpfs and read-only binds)"; exit 1; }

# The apps share one private session bus, as under the test command.
if [ -z "${KORVANDISTE_TEST_BUS:-}" ]; then
  export KORVANDISTE_TEST_BUS=1
  exec bash scripts/with-session-bus.sh bash scripts/reliability/faults.sh "$@"
fi

build() { # directory, cmake options...
  local dir=$1; shift
  { [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null; } &&
    cmake --build "$dir" --parallel "$(nproc)" --target korvandiste >/dev/null
}
release=${KORVANDISTE_RELEASE_BINARY:-}
automation=${KORVANDISTE_AUTOMATION_BINARY:-}
if [ -z "$release" ]; then
  build build || { echo "faults: release build failed"; exit 1; }
  release=build/korvandiste
fi
if [ -z "$automation" ]; then
  build build-automation -DKORVANDISTE_AUTOMATION=ON || { echo "faults: automation build failed"; exit 1; }
  automation=build-automation/korvandiste
fi
export KORVANDISTE_RELEASE_BINARY=$release KORVANDISTE_AUTOMATION_BINARY=$automation

source scripts/own-display.sh
trap stop_display EXIT
start_display faults

echo "faults: release $release, automation $automation"
npx vitest run -c tests/reliability/faults.config.ts --reporter=verbose

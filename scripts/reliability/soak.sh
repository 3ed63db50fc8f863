#!/usr/bin/env bash
# Long use of the real app with the memory of its processes measured (tests/reliability/soak.test.ts):
# about 15 minutes; --quick does a tenth of everything. Builds build/ and build-automation/ when
# their executables are missing; KORVANDISTE_RELEASE_BINARY / KORVANDISTE_AUTOMATION_BINARY pick others.
# Not part of the test command.
#
#   bash scripts/reliability/soak.sh [--quick]
set -uo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = "--quick" ]; then
  export KORVANDISTE_SOAK_QUICK=1
  shift
fi

# The apps share one private session bus, as under the test command.
if [ -z "${KORVANDISTE_TEST_BUS:-}" ]; then
  export KORVANDISTE_TEST_BUS=1
  exec bash scripts/with-session-bus.sh bash scripts/reliability/soak.sh "$@"
fi

release=${KORVANDISTE_RELEASE_BINARY:-build/korvandiste}
automation=${KORVANDISTE_AUTOMATION_BINARY:-build-automation/korvandiste}
if [ ! -x "$release" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build --parallel "$(nproc)" --target korvandiste || { echo "soak: release build failed"; exit 1; }
fi
if [ ! -x "$automation" ]; then
  cmake -S . -B build-automation -DCMAKE_BUILD_TYPE=Release -DKORVANDISTE_AUTOMATION=ON >/dev/null &&
    cmake --build build-automation --parallel "$(nproc)" --target korvandiste || { echo "soak: automation build failed"; exit 1; }
fi
[ -e /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 ] || { echo "soak: libfaketime missing (scripts/setup.sh installs it)"; exit 1; }

source scripts/own-display.sh
trap stop_display EXIT
start_display soak

echo "soak: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); release $release, automation $automation"
npx vitest run -c tests/reliability/soak.config.ts --reporter=verbose

#!/usr/bin/env bash
# Sets everything up, builds, and runs every test suite: the host's unit tests (CTest), also
# under ASan+UBSan, the host's fuzz targets for a bounded time (libFuzzer, CTest),
# the front end's unit and component tests (Vitest), the browser suite (Playwright with
# Debian's Chromium) and the end-to-end suite of the real app under Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--after-setup" ]; then
  bash scripts/setup.sh || { echo "setup failed"; exit 1; }
fi

# The apps under test share one private session bus, as on a desktop, but one that starts no
# desktop portals: without any bus every start of the app would autolaunch one of its own, with
# services that outlive the app.
if [ -z "${KORVANDISTE_TEST_BUS:-}" ]; then
  export KORVANDISTE_TEST_BUS=1
  exec bash scripts/with-session-bus.sh bash scripts/test.sh --after-setup "$@"
fi

# The automation build is the same host with the WebDriver hook compiled in; only tests use it.
cmake -S . -B build-automation -DCMAKE_BUILD_TYPE=Release -DKORVANDISTE_AUTOMATION=ON >/dev/null &&
  cmake --build build-automation --parallel "$(nproc)" || { echo "automation build failed"; exit 1; }

reports=$(mktemp -d)
source scripts/own-display.sh
cleanup() { stop_display; rm -rf "$reports"; }
trap cleanup EXIT
# No display (CI): start our own.
start_display test

status=0
run_suite() { # name, command...
  local name=$1; shift
  echo; echo "=== $name"
  "$@" || status=1
}

run_suite "host unit tests (ctest)" \
  ctest --test-dir build --output-on-failure --output-junit "$reports/ctest.xml"

# The same host tests built with AddressSanitizer and UndefinedBehaviorSanitizer (the build-time
# generator runs sanitized too), and each fuzz target for a bounded time on its seed corpus.
# Both build only what their ctest runs; the build's output is shown only when it fails.
build_quietly() { # build dir, cmake option, targets...
  local dir=$1 option=$2 log="$reports/$1.log"; shift 2
  { CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$option" &&
    cmake --build "$dir" --parallel "$(nproc)" --target "$@"; } >"$log" 2>&1 ||
    { tail -n 60 "$log"; echo "build of $dir failed"; return 1; }
}
sanitized_host_tests() {
  build_quietly build-sanitize -DKORVANDISTE_SANITIZE=ON korvandiste_tests &&
    ctest --test-dir build-sanitize --output-on-failure --output-junit "$reports/ctest-sanitize.xml"
}
bounded_fuzzers() {
  build_quietly build-fuzz -DKORVANDISTE_FUZZ=ON korvandiste_request_path_fuzzer \
    korvandiste_stored_bytes_fuzzer &&
    ctest --test-dir build-fuzz -L fuzz --no-tests=error --parallel "$(nproc)" --output-on-failure \
      --output-junit "$reports/ctest-fuzz.xml"
}
run_suite "host unit tests under ASan+UBSan (ctest)" sanitized_host_tests
run_suite "fuzzers (libfuzzer, bounded)" bounded_fuzzers
run_suite "front-end unit tests (vitest)" \
  npx vitest run --reporter=default --reporter=json --outputFile.json="$reports/unit.json"
run_suite "browser tests (playwright, chromium)" \
  npx vitest run -c tests/browser/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$reports/browser.json"
run_suite "app end-to-end tests (webkitgtk, xvfb)" \
  npx vitest run -c tests/app/vitest.config.ts --reporter=default --reporter=json --outputFile.json="$reports/app.json"

echo
# The display goes before the summary, so that its clients' parting words come first and the
# run ends on the summary line.
stop_display
sleep 1
node scripts/summarise-tests.mjs "$reports" || status=1
exit $status

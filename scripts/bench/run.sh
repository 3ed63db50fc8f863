#!/usr/bin/env bash
# The benchmark: builds the benchmark build (build-bench/, KORVANDISTE_BENCH_PROBE=ON), runs
# every measurement side by side and prints one table of figures and ratios. It reports; it
# never fails on a figure. Not part of the test command.
#
#   bash scripts/bench/run.sh            # BENCH_ROUNDS=5 interleaved start-up rounds by default
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${BENCH_ROUNDS:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "building build-bench/ ..." >&2
cmake -S . -B build-bench -DKORVANDISTE_BENCH_PROBE=ON >"$out/cmake.log" 2>&1 ||
  { cat "$out/cmake.log" >&2; exit 1; }
cmake --build build-bench -j2 --target korvandiste korvandiste_serving_benchmark >>"$out/cmake.log" 2>&1 ||
  { cat "$out/cmake.log" >&2; exit 1; }

{
  echo "Run $(date -u '+%Y-%m-%d %H:%M UTC'); machine: $(nproc) cores," \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
    "$(free -g | awk '/^Mem:/ {print $2}') GiB memory; $(chromium --version 2>/dev/null | head -1);" \
    "WebKitGTK $(pkg-config --modversion webkitgtk-6.0), GTK $(pkg-config --modversion gtk4)"
} >"$out/machine.txt"

echo "serving benchmark ..." >&2
build-bench/host/bench/korvandiste_serving_benchmark >"$out/serving.tsv"
echo "filter benchmark ..." >&2
npm run --silent bench:filter >"$out/filter.txt"
echo "start-up, memory and key rounds ($rounds) ..." >&2
# One session bus for the whole run, as a desktop has (see scripts/with-session-bus.sh): without
# it GTK would start a bus of its own (with portals) per display, in the middle of measured starts.
xvfb-run -a -s "-screen 0 1920x1080x24" bash scripts/with-session-bus.sh \
  node scripts/bench/desktop-bench.mjs build-bench/korvandiste dist "$out/desktop.json" "$rounds" \
  >"$out/desktop.log" 2>&1 || { tail -30 "$out/desktop.log" >&2; exit 1; }
grep -E '^(warm-up|round) ' "$out/desktop.log" >&2 || true

count_probe() { if [ -x "$1" ]; then strings "$1" | grep -c 'korvandisteBench' || true; else echo "not built"; fi; }
echo "- probe strings (\"korvandisteBench\") in the release build/korvandiste: $(count_probe build/korvandiste);" \
  "in build-bench/korvandiste: $(count_probe build-bench/korvandiste)" >"$out/probe.txt"

node scripts/bench/report.mjs "$out"

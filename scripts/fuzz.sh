#!/usr/bin/env bash
# Builds the fuzz targets of host/fuzz (build-fuzz/: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds (default 60) on a
# scratch copy of its seed corpus (host/fuzz/corpus/<target>/, never written to). Crash inputs
# are kept in build-fuzz/findings/<target>/; the script fails if any target found one.
#   bash scripts/fuzz.sh [seconds]
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds]" >&2; exit 2 ;; esac
targets=(request_path stored_bytes)

executables=()
for target in "${targets[@]}"; do executables+=("korvandiste_${target}_fuzzer"); done
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVANDISTE_FUZZ=ON >/dev/null &&
  cmake --build build-fuzz --parallel "$(nproc)" --target "${executables[@]}" >/dev/null ||
  { echo "fuzz: build failed"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
  findings="build-fuzz/findings/$target"
  mkdir -p "$findings" "$scratch/$target"
  cp host/fuzz/corpus/"$target"/* "$scratch/$target/"
  seeds=$(ls "$scratch/$target" | wc -l)
  dictionary=()
  [ -f "host/fuzz/$target.dict" ] && dictionary=(-dict="host/fuzz/$target.dict")
  echo "fuzz: $target for ${seconds}s from $seeds seeds${dictionary:+ with host/fuzz/$target.dict}"
  log="$scratch/$target.log"
  if "build-fuzz/host/fuzz/korvandiste_${target}_fuzzer" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="$findings/" "$scratch/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ok: $runs runs, corpus grew from $seeds to $(ls "$scratch/$target" | wc -l) inputs"
  else
    status=1
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed)' "$log" | head -5
    echo "fuzz: $target FAILED; input kept as $(grep -o "Test unit written to .*" "$log" | cut -d' ' -f5-)"
  fi
done
[ $status -eq 0 ] && echo "fuzz: no findings" || echo "fuzz: findings in build-fuzz/findings/"
exit $status

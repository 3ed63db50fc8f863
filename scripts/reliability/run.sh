#!/usr/bin/env bash
# The fault checks and the soak of the real app, one after the other, each printing what it
# tried and what it found; ends on one line per part. Runs as root (the fault checks mount
# small file systems). Not part of the test command: about 20 minutes, --quick for a short soak.
#
#   bash scripts/reliability/run.sh [--quick]
set -uo pipefail
cd "$(dirname "$0")/../.."

bash scripts/reliability/faults.sh
faults=$?
bash scripts/reliability/soak.sh "$@"
soak=$?

verdict() { [ "$1" -eq 0 ] && echo "passed" || echo "FAILED (status $1)"; }
echo
echo "reliability: fault checks $(verdict $faults)"
echo "reliability: soak $(verdict $soak)"
[ $faults -eq 0 ] && [ $soak -eq 0 ]

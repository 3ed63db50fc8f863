#!/usr/bin/env bash
# Screenshots of the real app window: starts build/korvandiste (or $KORVANDISTE_BIN) under
# Xvfb with a throw-away data directory, drives it with real clicks and keys through xdotool,
# and saves the pictures under artifacts/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash scripts/with-session-bus.sh \
    node scripts/screenshots/take.mjs "$@"
fi
exec bash scripts/with-session-bus.sh node scripts/screenshots/take.mjs "$@"

#!/usr/bin/env bash
# Starts an installed Korvandiste on the current display, waits for its window, checks that
# the window's class is the one its desktop entry names (StartupWMClass), saves a screenshot,
# quits with Ctrl+Q and expects exit status 0. Run it under a display and a session bus.
#
#   start-and-quit.sh EXECUTABLE DESKTOP_ENTRY SCREENSHOT.png
set -uo pipefail
executable=$1
desktop_entry=$2
screenshot=$3

"$executable" &
pid=$!

window=""
for _ in $(seq 1 120); do
  window=$(xdotool search --onlyvisible --name '^Korvandiste$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "FAIL: no window titled Korvandiste appeared"
  kill "$pid" 2>/dev/null
  wait "$pid"
  exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"

status=0
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
echo "StartupWMClass=$startup_class (from $desktop_entry)"
if [ "$wm_class" != "WM_CLASS(STRING) = \"$startup_class\", \"$startup_class\"" ]; then
  echo "FAIL: the window's class does not match the desktop entry's StartupWMClass"
  status=1
fi

# The page has rendered and written its stored values by now.
sleep 3
import -window root "$screenshot" && echo "screenshot: $screenshot"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: still running 10 s after Ctrl+Q"
  kill "$pid"
  wait "$pid"
  exit 1
fi
wait "$pid"
exit_status=$?
echo "exit status after Ctrl+Q: $exit_status"
[ "$exit_status" = 0 ] || status=1
exit $status

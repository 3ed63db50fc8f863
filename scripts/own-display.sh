# Sourced by the commands that drive the real app. start_display NAME starts an Xvfb of our
# own (1920 × 1080, 24-bit) when there is no DISPLAY, and tells the session bus about the
# display; stop_display stops that Xvfb again, if one was started.
own_xvfb_pid=""

start_display() { # name shown in the message
  if [ -z "${DISPLAY:-}" ]; then
    exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
    read -r _ own_xvfb_pid <&3
    read -r display_number <&3
    export DISPLAY=":$display_number"
    echo "$1: started Xvfb on $DISPLAY"
  fi
  # Services the bus starts on demand need to know the display too.
  dbus-update-activation-environment DISPLAY
}

stop_display() {
  if [ -n "$own_xvfb_pid" ]; then kill "$own_xvfb_pid" 2>/dev/null; fi
  own_xvfb_pid=""
}

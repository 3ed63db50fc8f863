#!/usr/bin/env bash
# Runs a command on a private session bus that starts no desktop portals, only the
# accessibility bus: the apps it runs share one bus, as on a desktop, without the portal
# services that outlive them (and that slow the web view's start when they cannot reach the
# display). The command sees the bus in DBUS_SESSION_BUS_ADDRESS.
#
#   scripts/with-session-bus.sh COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bus_dir=$(mktemp -d)
trap 'rm -rf "$bus_dir"' EXIT
mkdir "$bus_dir/services"
a11y=/usr/share/dbus-1/services/org.a11y.Bus.service
[ -e "$a11y" ] && ln -s "$a11y" "$bus_dir/services/"
sed "s|@SERVICES@|$bus_dir/services|" "$here/../tests/session-bus.conf.in" >"$bus_dir/session.conf"
dbus-run-session --config-file="$bus_dir/session.conf" -- "$@"

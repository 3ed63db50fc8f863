#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks every installed file: the executable,
# the desktop entry (desktop-file-validate, and its values against the application's
# identity in configuration.h), the AppStream metadata (appstreamcli validate), the icons at
# their sizes (read from the PNG headers), and that nothing else is installed.
#
#   check-install.sh BUILD_DIR CONFIGURATION_H BUILT_EXECUTABLE
#
# Exits 0 when all is well, 1 with one "FAIL:" line per problem, and 77 (skipped) when the
# build has not made the executable (a build of the tests alone).
set -uo pipefail
build_dir=$1
configuration=$2
built_executable=$3

if [ ! -x "$built_executable" ]; then
  echo "skipped: $built_executable has not been built"
  exit 77
fi

problems=0
fail() {
  echo "FAIL: $*"
  problems=$((problems + 1))
}

# One field of the kIdentity record, e.g. identity identifier.
identity() {
  sed -n '/kIdentity{/,/};/p' "$configuration" | sed -n "s/^ *\.$1 = \"\([^\"]*\)\",\$/\1/p"
}
name=$(identity productName)
version=$(identity version)
identifier=$(identity identifier)
description=$(identity description)
for field in name version identifier description; do
  [ -n "${!field}" ] || { echo "FAIL: no $field in the kIdentity record of $configuration"; exit 1; }
done

# The prefix is <root>/usr, so that appstreamcli can check <root> as a system tree.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
if ! install_log=$(cmake --install "$build_dir" --prefix "$prefix" 2>&1); then
  echo "$install_log"
  echo "FAIL: cmake --install $build_dir failed"
  exit 1
fi

executable=bin/$(basename "$built_executable")
desktop_entry=share/applications/$identifier.desktop
metainfo=share/metainfo/$identifier.metainfo.xml
icon_sides=(32 64 128 256)
scalable_icon=share/icons/hicolor/scalable/apps/$identifier.svg
expected=("$executable" "$desktop_entry" "$metainfo" "$scalable_icon")
for side in "${icon_sides[@]}"; do
  expected+=("share/icons/hicolor/${side}x${side}/apps/$identifier.png")
done

# --- The installed files are exactly the expected ones.
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
while IFS= read -r path; do
  [ -n "$path" ] && fail "missing: $path"
done < <(comm -13 <(echo "$installed") <(echo "$wanted"))
while IFS= read -r path; do
  [ -n "$path" ] && fail "unexpected file installed: $path"
done < <(comm -23 <(echo "$installed") <(echo "$wanted"))

# --- The executable: the one the build made, executable by everyone.
if [ -f "$prefix/$executable" ]; then
  [ -x "$prefix/$executable" ] || fail "$executable is not executable"
  [ "$(stat -c %a "$prefix/$executable")" = 755 ] ||
    fail "$executable has mode $(stat -c %a "$prefix/$executable"), expected 755"
  cmp -s "$prefix/$executable" "$built_executable" ||
    fail "$executable differs from the built $built_executable"
fi

# --- The desktop entry.
# The value of a key in the [Desktop Entry] group.
entry_value() {
  sed -n '/^\[Desktop Entry\]$/,/^\[/p' "$prefix/$desktop_entry" | sed -n "s/^$1=//p"
}
if [ -f "$prefix/$desktop_entry" ]; then
  if ! validation=$(desktop-file-validate "$prefix/$desktop_entry" 2>&1) || [ -n "$validation" ]; then
    fail "desktop-file-validate reports: $validation"
  fi
  while IFS='|' read -r key value; do
    actual=$(entry_value "$key")
    [ "$actual" = "$value" ] || fail "$desktop_entry: $key is '$actual', expected '$value'"
  done <<EOF
Type|Application
Name|$name
Comment|$description
Exec|$(basename "$executable")
Icon|$identifier
Terminal|false
StartupNotify|true
StartupWMClass|$identifier
EOF
fi

# --- The AppStream metadata.
# The text of the first element of this name (the files are written one element a line).
xml_text() {
  sed -n "s|^ *<$1\( [^>]*\)\{0,1\}>\([^<]*\)</$1>\$|\2|p" "$prefix/$metainfo" | head -n 1
}
if [ -f "$prefix/$metainfo" ]; then
  if ! validation=$(appstreamcli validate --no-net --no-color "$prefix/$metainfo" 2>&1); then
    fail "appstreamcli validate reports: $validation"
  fi
  # The whole tree: the metadata's launchable names the installed desktop entry, and so on.
  if ! validation=$(appstreamcli validate-tree --no-net --no-color "$root" 2>&1); then
    fail "appstreamcli validate-tree reports: $validation"
  fi
  grep -q '<component type="desktop-application">' "$prefix/$metainfo" ||
    fail "$metainfo: not a desktop-application component"
  while IFS='|' read -r element value; do
    actual=$(xml_text "$element")
    [ "$actual" = "$value" ] || fail "$metainfo: <$element> is '$actual', expected '$value'"
  done <<EOF
id|$identifier
name|$name
summary|$description
launchable|$identifier.desktop
binary|$(basename "$executable")
EOF
  grep -q "<release version=\"$version\"" "$prefix/$metainfo" ||
    fail "$metainfo: no release of version $version"
fi

# --- The icons: PNGs whose header gives the size of their folder; a square SVG drawing.
for side in "${icon_sides[@]}"; do
  icon=$prefix/share/icons/hicolor/${side}x${side}/apps/$identifier.png
  [ -f "$icon" ] || continue
  if [ "$(od -An -tx1 -N16 "$icon" | tr -d ' \n')" != 89504e470d0a1a0a0000000d49484452 ]; then
    fail "${side}x${side} icon is not a PNG (no signature and IHDR chunk)"
    continue
  fi
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
  height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
  if [ "$width" != "$side" ] || [ "$height" != "$side" ]; then
    fail "${side}x${side} icon is ${width}x${height}"
  fi
done
if [ -f "$prefix/$scalable_icon" ]; then
  grep -Eq '<svg [^>]*width="([0-9]+)" height="\1"' "$prefix/$scalable_icon" ||
    fail "$scalable_icon is not a square SVG drawing"
fi

if [ "$problems" -gt 0 ]; then
  echo "$problems problem(s) in the installed files"
  exit 1
fi
echo "installed files all correct: ${#expected[@]} files"

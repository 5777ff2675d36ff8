#!/usr/bin/env bash
# Installs a build into an empty prefix and runs the game from there, as a user who installed it
# would: the programs answer, the game finds its resources beside itself and gets to the login
# window with nothing missing, and the desktop has its entry and icon.
#
#   tests/packaging/installed.sh [BUILD]    BUILD defaults to build/release, already built
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
work=$(mktemp -d)
prefix=$work/prefix
log=$work/game.log
game_pid=

finish() {
  local status=$?
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  if ((status != 0)) && [[ -f $log ]]; then
    echo "The game's last words:" >&2
    tail -n 30 "$log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/first-place" >/dev/null
# Moved after installing, it must still find everything: only through paths relative to itself.
mv "$work/first-place" "$prefix"

version=$("$prefix/bin/soccer" --version)
[[ $version == "Arcade Soccer "* ]] || fail "soccer --version said: $version"
"$prefix/bin/soccer-server" --help >/dev/null || fail "soccer-server does not start"

entry=$prefix/share/applications/arcade-soccer.desktop
[[ -f $entry ]] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry is not valid"
fi
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x $prefix/bin/$program ]] || fail "the desktop entry starts $program, which is not installed"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
icon=$prefix/share/icons/hicolor/256x256/apps/$icon_name.png
[[ -f $icon ]] || fail "no icon $icon_name"
# A PNG of 256 by 256, as its folder says.
[[ $(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a0000000d49484452000001000000010* ]] ||
  fail "the icon is not a 256 by 256 PNG"

: >"$log"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/soccer" --data-dir "$work/data" \
  --log >"$log" 2>&1 &
game_pid=$!
for ((waited = 0; ; waited++)); do
  grep -q "ShowWindow: *NotToBundle/UI/Common/UICommonLogin" "$log" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended before its login window"
  ((waited < 600)) || fail "the installed game showed no login window within 60 s"
  sleep 0.1
done
! grep -i "missing " "$log" || fail "the installed game misses resources"
kill "$game_pid"
wait "$game_pid" || fail "the installed game did not quit cleanly"
game_pid=
echo "The installed game runs from $prefix."

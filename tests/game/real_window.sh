#!/usr/bin/env bash
# Plays the real program in a real window, as a person at the keyboard would: from an empty data
# folder through the guest login into the first match, to its kick-off and a pass of the user's
# own. The keys come from outside the program, through the X server.
#
#   tests/game/real_window.sh [PROGRAM]    PROGRAM defaults to the release build's soccer
#
# Needs Xvfb and xdotool. Prints what it waits for, and the game's log when a step never comes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
game=${1:-$root/build/release/bin/soccer}
work=$(mktemp -d)
log=$work/game.log
xvfb_pid=
game_pid=

finish() {
  local status=$?
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if ((status != 0)) && [[ -f $log ]]; then
    echo "The game's last words:" >&2
    tail -n 40 "$log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A display of its own, on a number that the server picks, reachable only through its socket.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$work/display")

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --log >"$log" 2>&1 &
game_pid=$!

# Usage: await SECONDS DESCRIPTION PATTERN [FROM_LINE]: waits for a line of the log that matches.
await() {
  local seconds=$1 what=$2 pattern=$3 from=${4:-1} waited=0
  echo "Waiting for $what"
  until tail -n "+$from" "$log" | grep -qE "$pattern"; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $what"
    ((waited++ < seconds * 10)) || fail "no $what within $seconds s"
    sleep 0.1
  done
}
lines() { wc -l <"$log"; }
# Held for a few frames, as a finger would.
press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

await 120 "the login window" 'SetCurrentActiveWindow:.*UI/Common/UICommonLogin'
window=$(xdotool search --sync --name '^Arcade Soccer$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 2 # the login opens a moment after the version reply
press Return

await 240 "the match" 'SetCurrentActiveWindow:.*UI/Common/UIMatch$'
await 240 "the kick-off" 'SetMatchState kickOff'
await 60 "play" 'SetMatchState matching'

# The game logs each press with the player in the user's hand; the pass must then leave that
# player's feet. The ball may be the other side's for a while: keep trying.
start=$(lines)
for _ in $(seq 40); do
  press j
  sleep 1
  for player in $(tail -n "+$start" "$log" | sed -nE 's/^按键1 进攻 控制球员([0-9]+)$/\1/p' | sort -u); do
    if ((player != 0)) && tail -n "+$start" "$log" | grep -qE "^SetBallState:passAir $player( |\$)"; then
      echo "Player $player passed: the real program plays in a real window."
      exit 0
    fi
  done
done
fail "no pass of the user's after 40 presses"

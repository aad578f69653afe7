#!/usr/bin/env bash
# Plays five moments of the game in a hidden window under Xvfb on Mesa's software renderer and
# compares each picture loosely with the one kept beside this script; then watches the campaign bot
# in a shown window and closes it mid-campaign. The pictures stay in OUT.
# usage: screenshots.sh VORGAN SCREENSHOT_DIFF OUT
set -uo pipefail
vorgan=$1 diff=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
threshold=${VORGAN_SCREENSHOT_THRESHOLD:-12}

if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is not installed (scripts/bootstrap installs it)"
  exit 77
fi
# SDL and Mesa keep a few allocations of their own to the end of the process: no leak check.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:${ASAN_OPTIONS:-}
export VORGAN_AD_APP_KEY=${VORGAN_AD_APP_KEY:-0123456789abcdef0123456789abcdef0123456789abcdef}
rm -rf "$out" && mkdir -p "$out"

shot() {  # NAME SECONDS ARGS...
  local name=$1 after=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" "$vorgan" window --quiet --size 1280x720 --seed 1 \
    --screenshot "$out/$name.png" --after "$after" "$@" >"$out/$name.log" 2>&1
}

# A window that cannot open here (no display server, no GL 3.3) skips rather than fails.
mkdir -p "$out/probe"
if ! shot probe 0 --data-dir "$out/probe"; then
  if grep -q -e "No window" -e "No OpenGL" "$out/probe.log"; then
    echo "SKIP: no OpenGL 3.3 window under Xvfb: $(grep -e 'No window' -e 'No OpenGL' "$out/probe.log")"
    exit 77
  fi
  cat "$out/probe.log"
  exit 1
fi

mkdir -p "$out/map"
cp "$here/map-record.json" "$out/map/state.json"
failed=0
check() {  # NAME SECONDS ARGS...
  local name=$1
  if ! shot "$@"; then
    echo "$name: the window failed"; cat "$out/$name.log"; failed=1; return
  fi
  "$diff" "$out/$name.png" "$here/$name.png" "$threshold" || failed=1
}
check map 1 --data-dir "$out/map"
check smash 30 --data-dir "$out/smash-data" --level 0 --bot
check enemies 105 --data-dir "$out/enemies-data" --level 0 --bot
check result 130 --data-dir "$out/result-data" --level 0 --bot

# The campaign bot from the map: it chooses a level and mode, shops, and plays into the level alone.
mkdir -p "$out/campaign-data"
cp "$here/map-record.json" "$out/campaign-data/state.json"
check campaign 40 --data-dir "$out/campaign-data" --bot
level_scenes() {  # LOG: the scenes entered after the map that are levels
  sed -n '/^scene: MenuMap$/,$p' "$1" | grep '^scene: ' | grep -v -e 'MenuMap' -e 'LoadingScene'
}
if [ -z "$(level_scenes "$out/campaign.log")" ]; then
  echo "campaign: the bot did not go from the map into a level"; cat "$out/campaign.log"; failed=1
fi

# Closing the window mid-campaign (SDL turns SIGTERM into the window's close) ends it cleanly, and
# the record it leaves reads whole.
mkdir -p "$out/closing-data"
cp "$here/map-record.json" "$out/closing-data/state.json"
xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
  "$1" window --quiet --size 640x360 --seed 1 --data-dir "$2" --bot >"$3" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    sleep 0.1
    sed -n "/^scene: MenuMap$/,\$p" "$3" | grep "^scene: " | grep -q -v -e MenuMap -e LoadingScene && break
  done
  kill -TERM "$pid"
  wait "$pid"' closing "$vorgan" "$out/closing-data" "$out/closing.log"
closed=$?
if [ "$closed" != 0 ] || [ -z "$(level_scenes "$out/closing.log")" ] ||
  ! grep -q "The campaign stops here" "$out/closing.log" ||
  ! "$vorgan" save show --data-dir "$out/closing-data" >"$out/closing-record.json"; then
  echo "closing: exit $closed; the campaign did not reach a level, or did not stop cleanly with its record whole"
  cat "$out/closing.log"; failed=1
fi
exit $failed

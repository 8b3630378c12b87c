#!/usr/bin/env bash
# Installs the dependencies, builds the player and the publishing tools, publishes content/ to
# a development update server on 127.0.0.1 and boots the demo game, installed without its
# scripts, on a fresh device folder: launch, bridge, version check, download, preload and script
# start, then the demo screens. The player's input is content/demo.commands; once it has quit,
# its output is checked against content/demo.expect. Exits 0 when every expected line is met.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
port=8700       # the bridge address in content/Assets/GameMain/Configs/BuildInfo.txt
game_port=8701  # "GameServer" in content/StreamingAssets/gameconfig/GameConfig.cfg
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target player gm-package gm-devserver gm-gameserver

work=$(mktemp -d)
server=""
game=""
cleanup() {
  for pid in $server $game; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/.*"GameVersion": *"\([^"]*\)".*/\1/p' content/Assets/GameMain/Configs/BuildInfo.txt)
echo "== publishing content/ as game version $version"
"$build/tools/gm-package" --content content --out "$work/server" --version "$version" --resource-version 1

# The application as installed: the scripts and the resource demo's pictures and skeleton are
# not shipped with it, they arrive as an update.
cp -r content "$work/app"
rm -rf "$work/app/Assets/GameMain/Lua" "$work/app/Assets/GameMain/Configs/AssetLuaConfig.txt"
rm -rf "$work/app/Assets/GameMain/UI/UISprites/Demo" "$work/app/Assets/GameMain/Spine" "$work/app/Assets/GameMain/Skin"

echo "== starting the development update server on 127.0.0.1:$port"
"$build/tools/gm-devserver" --root "$work/server" --port "$port" >"$work/devserver.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  grep -q listening "$work/devserver.log" && break
  kill -0 "$server" 2>/dev/null || { cat "$work/devserver.log" >&2; exit 1; }
  sleep 0.05
done
grep -q listening "$work/devserver.log" || { echo "run-demo: the update server did not start" >&2; exit 1; }
cat "$work/devserver.log"

echo "== starting the demo game server on 127.0.0.1:$game_port"
"$build/tools/gm-gameserver" --port "$game_port" >"$work/gameserver.log" 2>&1 &
game=$!
for _ in $(seq 100); do
  grep -q listening "$work/gameserver.log" && break
  kill -0 "$game" 2>/dev/null || { cat "$work/gameserver.log" >&2; exit 1; }
  sleep 0.05
done
cat "$work/gameserver.log"

echo "== running the player on content/demo.commands"
log="$work/player.log"
set +e
"$build/player/player" --content "$work/app" --persistent "$work/device" --commands content/demo.commands "$@" \
  </dev/null 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || { echo "run-demo: the player exited with $status" >&2; exit "$status"; }

echo "== checking the log against content/demo.expect"
# "TEXT" must appear, "!TEXT" must not, "=N TEXT" must appear on exactly N lines; blank lines
# and "#" lines are skipped. The first line not met fails the run.
number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  line=${line%$'\r'}
  case "$line" in ''|'#'*) continue ;; esac
  want=""
  text=$line
  if [[ $line == '!'* ]]; then
    want=0
    text=${line#!}
  elif [[ $line =~ ^=([0-9]+)\ (.+)$ ]]; then
    want=$((10#${BASH_REMATCH[1]}))
    text=${BASH_REMATCH[2]}
  elif [[ $line == '='* ]]; then
    text=""
  fi
  [ -n "$text" ] || { echo "run-demo: content/demo.expect line $number is malformed: '$line'" >&2; exit 1; }
  count=$(grep -a -c -F -e "$text" "$log" || true)
  if [ -z "$want" ]; then
    [ "$count" -gt 0 ] && continue
    problem="it never appeared"
  else
    [ "$count" -eq "$want" ] && continue
    problem="it appeared on $count lines, not $want"
  fi
  echo "run-demo: content/demo.expect line $number not met: '$line': $problem" >&2
  exit 1
done <content/demo.expect
echo "== the demo ran as expected; the servers are stopped on exit"

#!/usr/bin/env bash
# Installs the dependencies, builds the player and the publishing tools, publishes content/ to
# a development update server on 127.0.0.1 and boots the demo game, installed without its
# scripts, on a fresh device folder:
# launch, bridge, version check, download (confirmed with a tap on the update screen), preload
# and script start, then a few seconds of the running game. Exits 0 once the game has run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
seconds=${DEMO_SECONDS:-8}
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

# The application as installed: the scripts are not shipped with it, they arrive as an update.
cp -r content "$work/app"
rm -rf "$work/app/Assets/GameMain/Lua" "$work/app/Assets/GameMain/Configs/AssetLuaConfig.txt"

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

echo "== running the player for $seconds s"
# The update screen's confirm button sits at (640, 250) of the 1280x720 screen; taps while
# it is not shown reach nothing.
commands() {
  for _ in $(seq $((seconds * 4))); do
    echo "tap 640 250"
    sleep 0.25
  done
  echo quit
}
log="$work/player.log"
set +e
commands | "$build/player/player" --content "$work/app" --persistent "$work/device" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[1]}
set -e
[ "$status" -eq 0 ] || { echo "run-demo: the player exited with $status" >&2; exit "$status"; }
grep -q "GameMain: Card Quest is running." "$log" || { echo "run-demo: the game did not start" >&2; exit 1; }
echo "== the demo game ran; the servers are stopped on exit"

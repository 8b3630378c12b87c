#!/usr/bin/env bash
# Installs the dependencies, builds the desktop player and boots the demo content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target player
persistent=$(mktemp -d)
trap 'rm -rf "$persistent"' EXIT
"$build/player/player" --content content --persistent "$persistent" --frames "${FRAMES:-180}" "$@"

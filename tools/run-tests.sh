#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 | tee "$build/ctest.log"
# Short fuzz runs of the decoders that read outside input (their output is long; kept in a file).
if ! PB_FUZZ_OUT="$build/fuzz-pb" bash fuzz/pb/run.sh >"$build/fuzz-pb.log" 2>&1; then
  tail -n 40 "$build/fuzz-pb.log"
  echo "pb fuzzing found a crash; see $build/fuzz-pb.log" >&2
  exit 1
fi
grep -E '^== |^Done ' "$build/fuzz-pb.log"
if ! INPUT_FUZZ_OUT="$build/fuzz-inputs" bash fuzz/inputs/run.sh >"$build/fuzz-inputs.log" 2>&1; then
  tail -n 60 "$build/fuzz-inputs.log"
  echo "input fuzzing found a crash; see $build/fuzz-inputs.log" >&2
  exit 1
fi
grep -E '^== |^Done ' "$build/fuzz-inputs.log"
# The closing count, after the fuzz output.
summary=$(grep -E '^[0-9]+% tests passed' "$build/ctest.log" | tail -n 1)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"

#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test: the plain tree, short fuzz
# runs, the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# tests that run threads under ThreadSanitizer. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=$(nproc)
started=$SECONDS
stage() {  # name command...
  local name=$1 t0=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - t0)) s"
}

configure_and_build() {  # dir [cmake-args...] [-- targets...]
  local dir=$1 args=() targets=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_WERROR=ON "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

run_ctest() {  # dir ctest-args...
  local dir=$1
  shift
  # Under the sanitizers any report fails the test that made it (the plain tree ignores these).
  # Only here: the fuzz scripts set their own options.
  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 "$@" | tee "$dir/ctest.log"
}

fuzz() {  # name: short runs of the decoders of outside input in fuzz/<name>, output kept in a file
  local log=$build/fuzz-$1.log
  if ! PB_FUZZ_OUT="$build/fuzz-pb" INPUT_FUZZ_OUT="$build/fuzz-inputs" bash "fuzz/$1/run.sh" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$1 fuzzing found a crash; see $log" >&2
    return 1
  fi
  grep -E '^== |^Done ' "$log"
}

asan=$build-asan
tsan=$build-tsan
# The programs whose tests run threads: sockets, downloads, updates and the scripts' network.
tsan_programs=(test_platform_net test_net test_platform_framework test_shell)
tsan_labels="^($(IFS='|'; echo "${tsan_programs[*]#test_}"))\$"

stage setup bash tools/setup.sh
stage build configure_and_build "$build"
stage tests run_ctest "$build"
stage "fuzz pb" fuzz pb
stage "fuzz inputs" fuzz inputs
stage "asan+ubsan build" configure_and_build "$asan" -DGM_SANITIZE=address -DGM_BUILD_BENCH=OFF
stage "asan+ubsan tests" run_ctest "$asan"
stage "tsan build" configure_and_build "$tsan" -DGM_SANITIZE=thread -DGM_BUILD_BENCH=OFF -- "${tsan_programs[@]}"
stage "tsan tests" run_ctest "$tsan" -L "$tsan_labels"

# The closing counts, after the fuzz output.
count() {  # dir label
  local summary total failed
  summary=$(grep -E '^[0-9]+% tests passed' "$1/ctest.log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  failed=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")
  echo "$2: $((total - failed)) passed, $failed failed"
}
count "$build" tests
count "$asan" "asan+ubsan tests"
count "$tsan" "tsan tests"
echo "all stages: $((SECONDS - started)) s"

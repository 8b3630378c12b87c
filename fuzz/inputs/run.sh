#!/usr/bin/env bash
# Builds the fuzz targets of the decoders of outside input in a clang tree with libFuzzer,
# ASan and UBSan, and runs them side by side, each for a bounded time (INPUT_FUZZ_SECONDS,
# default 20) from its seeds. Exits non-zero on any crash, leak or sanitizer report.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${INPUT_FUZZ_SECONDS:-20}
out=${INPUT_FUZZ_OUT:-$root/build-fuzz-inputs}
targets=(descriptions version_list dictionaries config byte_array)

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/crash_*
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# Boost 1.74 looks for coroutines in clang only under <experimental/coroutine>; clang 14 has
# the standard ones, which the framework's HTTP client needs.
cmake -S "$root" -B "$out/tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${INPUT_FUZZ_CC:-clang-14}" -DCMAKE_CXX_COMPILER="${INPUT_FUZZ_CXX:-clang++-14}" \
  -DCMAKE_CXX_FLAGS=-DBOOST_ASIO_HAS_CO_AWAIT=1 -DGM_FUZZ=ON -DGM_SANITIZE=address -DGM_BUILD_TESTS=OFF -DGM_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$out/tree" --target fuzzers -j "${INPUT_FUZZ_JOBS:-$(nproc)}"

status=0
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus_$target"
  "$out/tree/fuzz/inputs/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crash_${target}_" "$out/corpus_$target" "$here/seeds/$target" \
    >"$out/fuzz_$target.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  echo "== fuzz_$target for ${seconds}s"
  if wait "${pids[$i]}"; then
    grep -E '^Done ' "$out/fuzz_$target.log" || true
  else
    tail -n 40 "$out/fuzz_$target.log"
    echo "fuzz_$target FAILED" >&2
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Builds the pb fuzz targets with clang's libFuzzer, ASan and UBSan, and runs each for a
# bounded time (PB_FUZZ_SECONDS, default 20) from a seed corpus. Exits non-zero on any crash.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${PB_FUZZ_SECONDS:-20}
out=${PB_FUZZ_OUT:-$root/build-fuzz-pb}
cxx=${PB_FUZZ_CXX:-clang++-14}
protos=$root/tests/platform/pb

mkdir -p "$out"
out=$(cd "$out" && pwd)  # the seed steps below run in other folders
rm -f "$out"/crash_*
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$root")
read -r -a lua_cflags <<<"$(pkg-config --cflags luajit)"
read -r -a lua_libs <<<"$(pkg-config --libs luajit)"
for target in decode schema; do
  "$cxx" "${flags[@]}" "${lua_cflags[@]}" "$here/fuzz_$target.cpp" "$root"/platform/pb/*.cpp \
    "${lua_libs[@]}" -o "$out/fuzz_$target"
done

protoc --proto_path="$protos" --descriptor_set_out="$out/all.desc" --include_imports \
  common.proto all2.proto all3.proto
export PB_FUZZ_DESC=$out/all.desc

# Decode seeds: a type selector byte, an options byte, then a message encoded by protoc.
mkdir -p "$out/seeds_decode" "$out/seeds_schema" "$out/corpus_decode" "$out/corpus_schema"
encode_seed() {  # selector type textfile
  { printf "\\x$1\\x00"; protoc --proto_path="$protos" --encode="$2" all3.proto all2.proto <"$3"; } \
    >"$out/seeds_decode/$(basename "$3" .txt)"
}
(cd "$protos" && encode_seed 00 t3.All "$here/seeds/all3.txt" && encode_seed 01 t2.Old "$here/seeds/all2.txt" \
  && encode_seed 02 t3.Node "$here/seeds/node.txt")
cp "$out/all.desc" "$out/seeds_schema/all.desc"
protoc --proto_path="$protos" --descriptor_set_out="$out/seeds_schema/common.desc" common.proto

# LuaJIT keeps its heap in its own mappings, which LeakSanitizer does not scan, so it would
# report every C++ allocation reachable only from Lua objects as lost.
export ASAN_OPTIONS=detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
status=0
for target in decode schema; do
  echo "== fuzz_$target for ${seconds}s"
  if ! "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/crash_${target}_" "$out/corpus_$target" "$out/seeds_$target"; then
    echo "fuzz_$target FAILED" >&2
    status=1
  fi
done
exit $status

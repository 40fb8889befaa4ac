#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer for a while: tools/fuzz.sh TARGET MINUTES [JOBS].
# TARGET is a name of tests/fuzz/*_fuzz.cpp without "_fuzz" (table_build, viewers, ...); with
# JOBS above 1 that many worker processes share the corpus (libFuzzer's fork mode), so the run
# costs MINUTES times JOBS CPU-minutes. New inputs collect in build/fuzz/corpus/TARGET; a finding is
# written to build/fuzz/findings/TARGET/ and the run ends with its report. Needs clang-14 and its
# fuzzer runtime (Debian: clang-14 libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET MINUTES [JOBS]; targets:" >&2
  ls tests/fuzz/*_fuzz.cpp | sed 's|.*/||; s|_fuzz\.cpp$||; s|^|  |' >&2
  exit 2
fi
target=$1
minutes=$2
jobs=${3:-1}
[ -f "tests/fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target $target" >&2; exit 2; }
if ! command -v clang++-14 >/dev/null || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzzing needs clang-14 and its fuzzer runtime: apt-get install clang-14 libclang-rt-14-dev" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzz"
# Absolute paths: the target works in a folder of its own.
root=$(pwd)
work=$root/build/fuzz/corpus/$target
findings=$root/build/fuzz/findings/$target
mkdir -p "$work" "$findings"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
# Reports and listings of the target itself are thrown away (-close_fd_mask), libFuzzer's stay.
exec "$root/build/fuzz/tests/fuzz/${target}_fuzz" "$work" "$root/tests/fuzz/corpus/$target" \
  -max_total_time=$((minutes * 60)) -timeout=60 -rss_limit_mb=2048 -max_len=16384 \
  -close_fd_mask=3 -artifact_prefix="$findings/" -print_final_stats=1 "${parallel[@]}"

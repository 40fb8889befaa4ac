#!/usr/bin/env bash
# Sets up, builds and runs every test with ctest. With --asan: the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer instead. With --tsan: the tests of the code that
# works in parts on several threads, under ThreadSanitizer (only their programs are built).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=release
[ "${1:-}" = "--asan" ] && preset=asan
[ "${1:-}" = "--tsan" ] && preset=tsan
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
if [ "$preset" = tsan ]; then
  cmake --build --preset "$preset" --target parallel_tests
else
  cmake --build --preset "$preset"
fi
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"

#!/usr/bin/env bash
# Sets up, builds and runs every test with ctest. With --asan: the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=release
[ "${1:-}" = "--asan" ] && preset=asan
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"

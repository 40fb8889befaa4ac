#!/usr/bin/env bash
# Sets up, builds, and opens the bundled sample: in the desktop when a display is present,
# otherwise prints its listing on the command line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vellumar
sample=samples/two-claims.837
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/vellumar "$sample"
fi
exec build/release/vellumar view "$sample"

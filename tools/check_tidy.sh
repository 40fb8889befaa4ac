#!/usr/bin/env bash
# clang-tidy over the toolkit-free core with the project's .clang-tidy; needs a configured build
# folder with compile_commands.json (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  '/src/(x12|shell|claims837|transactions|hl7|utilities|app|output)/.*\.cpp$' >/tmp/vellumar-tidy.log 2>&1 || {
  grep -E 'warning:|error:' /tmp/vellumar-tidy.log | sort -u | head -50 >&2
  echo "clang-tidy found problems (full log: /tmp/vellumar-tidy.log)" >&2
  exit 1
}
echo "tidy: the core is clean"

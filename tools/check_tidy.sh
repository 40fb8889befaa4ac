#!/usr/bin/env bash
# clang-tidy over the toolkit-free core with the project's .clang-tidy; needs a configured build
# folder with compile_commands.json (default build/release). It reports its findings, one line a
# kind with its count, and does not fail the run yet: the core still has findings to clear.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  '/src/(x12|shell|claims837|transactions|hl7|utilities|app|output)/.*\.cpp$' >"$log" 2>&1 || true
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): .*\[[a-z-]+' | sort -u || true)
if [ -z "$findings" ]; then
  echo "tidy: the core is clean"
else
  echo "tidy: $(echo "$findings" | wc -l) findings in the core:"
  echo "$findings" | sed 's/.*\[\([a-z-]*\).*/\1/' | sort | uniq -c | sort -rn
fi

#!/usr/bin/env bash
# clang-tidy over the toolkit-free core with the project's .clang-tidy; needs a configured build
# folder with compile_commands.json (default build/release). Lists every finding, one line a kind
# with its count, and fails when there is any. Generated tables (*_data.cpp) are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
command -v run-clang-tidy >/dev/null || { echo "tidy: run-clang-tidy is not installed" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] ||
  { echo "tidy: $build/compile_commands.json is missing; configure the build first" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The core's sources the build compiles, generated tables aside.
mapfile -t files < <(python3 -c '
import json, re, sys
core = re.compile(r"/src/(x12|shell|claims837|transactions|hl7|utilities|app|output|guides|validation)/[^/]*\.cpp$")
for entry in json.load(open(sys.argv[1])):
    name = entry["file"]
    if core.search(name) and not name.endswith("_data.cpp"):
        print("^" + name + "$")
' "$build/compile_commands.json" | sort -u)
# No file at all would check the whole database, or nothing, and still say the core is clean.
[ ${#files[@]} -gt 0 ] || { echo "tidy: no source of the core in $build" >&2; exit 1; }
# The build's options are g++'s; those clang does not know are no finding of the code.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-ignored-optimization-argument \
  "${files[@]}" >"$log" 2>&1 || true
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): .*\[[a-z-]+' | sort -u || true)
if [ -z "$findings" ]; then
  echo "tidy: the core is clean"
  exit 0
fi
echo "tidy: $(echo "$findings" | wc -l) findings in the core:"
echo "$findings"
echo "$findings" | sed 's/.*\[\([a-z-]*\).*/\1/' | sort | uniq -c | sort -rn
exit 1

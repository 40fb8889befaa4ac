#!/usr/bin/env bash
# Every whole-process speed figure in one table: generates the input files when absent, runs each
# command against the memchr floor (../shared/bench/ratio.py, A B A B, medians) and prints the
# figure, its target and whether it is met. Noisy on a shared machine: check `uptime` first.
#   bench/compare.sh [--huge] [--runs N]   (after a Release build of vellumar)
# --huge adds the 5 GB file: every command once, timed, with its peak memory (not run in CI).
# Environment: BUILD_DIR (default build/rel), BENCH_DATA (default ../bench-data beside the repo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build/rel}
data=${BENCH_DATA:-$(dirname "$root")/bench-data}
shared=${SHARED_BENCH:-$(dirname "$root")/shared/bench}
vellumar=$build/vellumar
runs=5
huge=0
while [ $# -gt 0 ]; do
  case $1 in
    --huge) huge=1 ;;
    --runs) runs=$2; shift ;;
    *) echo "usage: $0 [--huge] [--runs N]" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$vellumar" ] || { echo "no $vellumar: build it first (cmake --build $build --target vellumar)" >&2; exit 1; }
mkdir -p "$data"

claims() {  # claims<MB>.837 from the shared generator
  local file=$data/claims$1.837
  [ -f "$file" ] || { echo "writing $file ..." >&2; python3 "$shared/gen_x12.py" --type 837p --size-mb "$1" -o "$file" -q; }
  echo "$file"
}
repeated() {  # claims<M>.837 as K copies of claims<N>.837 (args M N K), one interchange each: the
  local file=$data/claims$1.837 one  # generator needs an hour for a gigabyte on a busy machine
  if [ ! -f "$file" ]; then
    one=$(claims "$2")
    echo "writing $file ..." >&2
    for _ in $(seq "$3"); do cat "$one"; done > "$file.part" && mv "$file.part" "$file"
  fi
  echo "$file"
}
huge_claims() { repeated 5000 500 10; }  # 4.98 GB: ten interchanges
sets() {  # sets<N>.837: N one-claim sets
  local file=$data/sets$1.837
  [ -f "$file" ] || { echo "writing $file ..." >&2; python3 "$here/gen_many_sets.py" --sets "$1" -o "$file"; }
  echo "$file"
}

# ratio.py's figures for one command: "median ratio peak" (seconds, x floor, x file size).
measure() {
  local file=$1; shift
  python3 "$shared/ratio.py" --runs "$runs" "$file" -- "$@" | awk '
    /^command/ {median = $3}
    /^peak memory/ {peak = $6}
    /^ratio/ {ratio = $2}
    END {print median, ratio, peak}'
}

rows=()
row() {  # figure, value, target (a bound on the value), unit
  local met
  met=$(python3 -c "print('met' if $2 <= $3 else 'NOT met')")
  rows+=("$(printf '| %s | %s%s | <= %s%s | %s |' "$1" "$2" "$4" "$3" "$4" "$met")")
}

echo "uptime: $(uptime)" >&2
for size in 200 1000; do
  if [ $size = 1000 ]; then file=$(repeated 1000 500 2); else file=$(claims $size); fi
  read -r median ratio peak < <(measure "$file" "$vellumar" count "$file")
  row "count, ${size} MB 837: time / memchr floor ($median s)" "$ratio" 3 " x"
  row "count, ${size} MB 837: peak memory / file size" "$peak" 2 " x"
done

file=$(claims 500)
read -r countMedian _ _ < <(measure "$file" "$vellumar" count "$file")
read -r mergeMedian mergeRatio _ < <(measure "$file" "$vellumar" view "$file" --merge)
row "view --merge, 500 MB 837: time / count ($mergeMedian s against $countMedian s)" \
  "$(python3 -c "print(round($mergeMedian / $countMedian, 2))")" 1.5 " x"

small=$(sets 10000)
large=$(sets 100000)
read -r smallMedian _ _ < <(measure "$small" "$vellumar" view "$small")
read -r largeMedian largeRatio _ < <(measure "$large" "$vellumar" view "$large")
read -r largeCount _ _ < <(measure "$large" "$vellumar" count "$large")
sizeRatio=$(python3 -c "import os; print(os.path.getsize('$large') / os.path.getsize('$small'))")
row "view of every set, 100,000 sets ($largeMedian s) against 10,000 ($smallMedian s), per byte" \
  "$(python3 -c "print(round($largeMedian / $smallMedian / $sizeRatio, 2))")" 1.5 " x"
row "view of every set, 100,000 sets: time / count ($largeCount s)" \
  "$(python3 -c "print(round($largeMedian / $largeCount, 2))")" 20 " x"

echo
echo "| figure | value | target | |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"

if [ $huge -eq 1 ]; then
  file=$(huge_claims)
  timed() {  # label, command...: one run, wall time and peak memory
    local label=$1; shift
    /usr/bin/time -f "| $label | %e s | %M KiB |" "$@" 2>&1 >/dev/null | tail -n 1
  }
  bytes=$(stat -c %s "$file")
  counts=$("$vellumar" count "$file" --json)
  items=$(echo "$counts" | python3 -c "import json,sys; print(json.load(sys.stdin)['items'])")
  sets=$(echo "$counts" | python3 -c "import json,sys; print(json.load(sys.stdin)['sets'])")
  # The file's last item is the last item of its last set.
  lastInSet=$("$vellumar" count "$file" --set "$sets" --json |
    python3 -c "import json,sys; print(json.load(sys.stdin)['items'])")
  echo
  echo "5 GB file: $bytes bytes, $items items"
  echo "| command | wall | peak memory |"
  echo "|---|---|---|"
  timed "count" "$vellumar" count "$file"
  timed "view --merge" "$vellumar" view "$file" --merge
  timed "segments, first page (head -n 60)" sh -c "'$vellumar' segments '$file' | head -n 60"
  timed "segments, last page (tail -n 60)" sh -c "'$vellumar' segments '$file' | tail -n 60"
  timed "detail of the last group ($items)" "$vellumar" detail "$file" "$items" --merge
  timed "extract of the last item (item $lastInSet of set $sets)" "$vellumar" extract "$file" \
    "$lastInSet" --set "$sets" -o "$data/last-item.837"
fi

#!/usr/bin/env bash
# Every whole-process speed figure in one table: generates the input files when absent, runs each
# command against the memchr floor (../shared/bench/ratio.py, A B A B, medians) and prints the
# figure, its target and whether it is met. Noisy on a shared machine: check `uptime` first.
#   bench/compare.sh [--huge] [--runs N]   (after a Release build of vellumar)
# --huge adds the 5 GB file: every command once, timed, with its peak memory (not run in CI).
# Environment: BUILD_DIR (default build/release), BENCH_DATA (default ../bench-data beside the
# repo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build/release}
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
huge_claims() {  # claims5000.837: 4.98 GB, the sets of ten copies of claims500.837 in one interchange
  local file=$data/claims5000.837 one
  if [ ! -f "$file" ]; then
    one=$(claims 500)
    echo "writing $file ..." >&2
    python3 - "$one" "$file.part" <<'JOIN'
import mmap, sys
# One interchange: the first copy's ISA and GS, every copy's sets, the last copy's GE and IEA.
with open(sys.argv[1], 'rb') as f, open(sys.argv[2], 'wb') as out:
    data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    term = data[105:106]
    head = data.find(term, data.find(term) + 1) + 1
    tail = data.rfind(term + b'GE') + 1
    for copy in range(10):
        out.write(data[0 if copy == 0 else head:len(data) if copy == 9 else tail])
JOIN
    mv "$file.part" "$file"
  fi
  echo "$file"
}
remittances() {  # remit<MB>.835 from the shared generator
  local file=$data/remit$1.835
  [ -f "$file" ] || { echo "writing $file ..." >&2; python3 "$shared/gen_x12.py" --type 835 --size-mb "$1" -o "$file" -q; }
  echo "$file"
}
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

# A merged listing against loading alone: median seconds of each, and their ratio.
against_count() {  # label, file, command...
  local label=$1 file=$2; shift 2
  local countMedian median
  read -r countMedian _ _ < <(measure "$file" "$vellumar" count "$file")
  read -r median _ _ < <(measure "$file" "$@")
  row "$label ($median s against count's $countMedian s)" \
    "$(python3 -c "print(round($median / $countMedian, 2))")" "$TARGET" " x"
}

file=$(claims 500)
TARGET=1.5 against_count "view --merge, 500 MB 837: time / count" "$file" "$vellumar" view "$file" --merge

file=$(remittances 500)
TARGET=1.5 against_count "view --merge, 500 MB 835: time / count" "$file" "$vellumar" view "$file" --merge

file=$(claims 300)
desktop=$build/bench/desktop_open_bench
if [ -x "$desktop" ]; then
  TARGET=2 against_count "desktop, open to the merged listing, 300 MB 837: time / count" "$file" \
    "$desktop" --merged-listing "$file"
  read -r _ _ peak < <(measure "$file" "$desktop" --merged-listing "$file")
  row "desktop, open to the merged listing, 300 MB 837: peak memory / file size" "$peak" 2.5 " x"
fi

small=$(sets 10000)
large=$(sets 100000)
read -r smallMedian _ _ < <(measure "$small" "$vellumar" view "$small")
read -r largeMedian _ _ < <(measure "$large" "$vellumar" view "$large")
sizeRatio=$(python3 -c "import os; print(os.path.getsize('$large') / os.path.getsize('$small'))")
row "view of every set, 100,000 sets ($largeMedian s) against 10,000 ($smallMedian s), per byte" \
  "$(python3 -c "print(round($largeMedian / $smallMedian / $sizeRatio, 2))")" 1.5 " x"
TARGET=1.5 against_count "view of every set, 100,000 sets: time / count" "$large" "$vellumar" view "$large"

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
  echo "5 GB file: $bytes bytes, $sets sets, $items items"
  echo "| command | wall | peak memory |"
  echo "|---|---|---|"
  timed "count" "$vellumar" count "$file"
  timed "view --merge" "$vellumar" view "$file" --merge
  timed "segments, first page (head -n 60)" sh -c "'$vellumar' segments '$file' | head -n 60"
  timed "segments, last page (tail -n 60)" sh -c "'$vellumar' segments '$file' | tail -n 60"
  timed "detail of the last group ($items, merged)" "$vellumar" detail "$file" "$items" --merge
  timed "extract of the last item (item $lastInSet of set $sets)" "$vellumar" extract "$file" \
    "$lastInSet" --set "$sets" -o "$data/last-item.837" --yes
  echo "the extract loads again: $("$vellumar" count "$data/last-item.837")"
fi

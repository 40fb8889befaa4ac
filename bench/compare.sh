#!/usr/bin/env bash
# Every whole-process speed figure in one table: generates the input files when absent, runs each
# command against the memchr floor (../shared/bench/ratio.py, A B A B, medians) and prints the
# figure, its target and whether it is met, on 2 cores (taskset -c 0-1) and on every core, with
# memory an earlier run just freed (hot) and after 10 s of rest (cold). Noisy on a shared machine:
# check `uptime` first.
#   bench/compare.sh [--huge] [--runs N]   (after a Release build of vellumar)
# --huge adds the 5 GB file: every command once, timed, with its peak memory (not run in CI).
# Environment: BUILD_DIR (default build/release), BENCH_DATA (default ../bench-data beside the
# repo), EDI_PARSER_DIR (where `npm install edi-parser` was run, for the peer).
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
sets() {  # sets<N>.837: N one-claim sets (many<N>.837 when the data folder has that one)
  [ -f "$data/many$1.837" ] && { echo "$data/many$1.837"; return; }
  local file=$data/sets$1.837
  [ -f "$file" ] || { echo "writing $file ..." >&2; python3 "$here/gen_many_sets.py" --sets "$1" -o "$file"; }
  echo "$file"
}

joined() {  # <name> from K copies of <source> in one interchange (args name source K)
  local file=$data/$1
  if [ ! -f "$file" ]; then
    echo "writing $file ..." >&2
    python3 - "$2" "$file.part" "$3" <<'JOIN'
import mmap, sys
# One interchange: the first copy's ISA and GS, every copy's sets, the last copy's GE and IEA.
with open(sys.argv[1], 'rb') as f, open(sys.argv[2], 'wb') as out:
    data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    copies = int(sys.argv[3])
    term = data[105:106]
    head = data.find(term, data.find(term) + 1) + 1
    tail = data.rfind(term + b'GE') + 1
    for copy in range(copies):
        out.write(data[0 if copy == 0 else head:len(data) if copy == copies - 1 else tail])
JOIN
    mv "$file.part" "$file"
  fi
  echo "$file"
}
one_line_hl7() {  # oneline2g.hl7: 2 GiB of HL7 messages with no line feed at all
  local file=$data/oneline2g.hl7
  [ -f "$file" ] || { echo "writing $file ..." >&2; python3 - "$file.part" <<'HL7'
import sys
msg = (b"MSH|^~\\&|SENDER|FAC|RECV|FAC|20260301120000||ADT^A01|MSG%07d|P|2.5\rEVN|A01|20260301"
       b"120000\rPID|1||12345^^^MRN||DOE^JOHN^A||19800101|M|||1 MAIN ST^^CITY^ST^12345\rPV1|1|I|W\r")
with open(sys.argv[1], 'wb') as out:
    k = written = 0
    while written < 2 * 1024**3:
        block = b"".join(msg.replace(b"%07d", b"%07d" % ((k + i) % 10**7)) for i in range(10000))
        out.write(block); written += len(block); k += 10000
HL7
  mv "$file.part" "$file"; }
  echo "$file"
}

# ratio.py's figures for one command: "median ratio peak anonymous" (seconds, x floor, x file
# size, x file size). $pin runs it on some cores only; $cold waits that many seconds before each
# run, so that the memory earlier runs freed is cold again.
pin=()
cold=0
measure() {
  local file=$1; shift
  "${pin[@]}" python3 "$shared/ratio.py" --runs "$runs" --cold "$cold" "$file" -- "$@" | awk '
    /^command/ {median = $3}
    /^peak memory/ {peak = $6}
    /^peak anonymous/ {anon = $6}
    /^ratio/ {ratio = $2}
    END {print median, ratio, peak, anon}'
}

rows=()
row() {  # figure, value, target (a bound on the value), unit
  local met
  met=$(python3 -c "print('met' if $2 <= $3 else 'NOT met')")
  rows+=("$(printf '| %s | %s%s | <= %s%s | %s |' "$1" "$2" "$4" "$3" "$4" "$met")")
}

# A command against loading alone: median seconds of each, and their ratio.
against_count() {  # label, target, file, command...
  local label=$1 target=$2 file=$3; shift 3
  local countMedian median anon
  read -r countMedian _ _ _ < <(measure "$file" "$vellumar" count "$file")
  read -r median _ _ anon < <(measure "$file" "$@")
  row "$label ($median s against count's $countMedian s)" \
    "$(python3 -c "print(round($median / $countMedian, 2))")" "$target" " x"
  LAST_ANON=$anon
}

echo "uptime: $(uptime)" >&2
claims100=$(claims 100)
claims1000=$(repeated 1000 500 2)
claims500=$(claims 500)
remit500=$(remittances 500)
remit1000=$(joined remit1000.835 "$remit500" 2)
many=$(sets 100000)
claims300=$(claims 300)
for cores in 2 all; do
  if [ $cores = 2 ]; then pin=(taskset -c 0-1); where="2 cores"; else pin=(); where="every core"; fi
  for file in "$claims100" "$claims1000"; do
    mb=$(( $(stat -Lc %s "$file") / 1000000 ))
    for cold in 0 10; do
      if [ $cold = 0 ]; then how=hot; bound=1.5; else how="cold ($cold s)"; bound=2; fi
      read -r median ratio peak anon < <(measure "$file" "$vellumar" count "$file")
      row "count, $mb MB 837, $where, $how: time / memchr floor ($median s)" "$ratio" $bound " x"
      row "count, $mb MB 837, $where, $how: peak resident / file" "$peak" 1.4 " x"
      row "count, $mb MB 837, $where, $how: peak anonymous / file" "$anon" 0.3 " x"
    done
  done
  cold=0
  against_count "view --merge, 500 MB 837, $where: time / count" 1.5 "$claims500" \
    "$vellumar" view "$claims500" --merge
  row "view --merge, 500 MB 837, $where: peak anonymous / file" "$LAST_ANON" 0.5 " x"
  against_count "view --merge, 500 MB 835, $where: time / count" 1.5 "$remit500" \
    "$vellumar" view "$remit500" --merge
  row "view --merge, 500 MB 835, $where: peak anonymous / file" "$LAST_ANON" 0.5 " x"
  against_count "view of 100,000 one-claim sets, $where: time / count" 1.5 "$many" \
    "$vellumar" view "$many"
  last=$("$vellumar" count "$remit1000" --json | python3 -c "import json,sys; print(json.load(sys.stdin)['items'])")
  against_count "detail of the last remittance ($last) of 1 GB 835, merged, $where: time / count" \
    1.2 "$remit1000" "$vellumar" detail "$remit1000" "$last" --merge
  desktop=$build/bench/desktop_open_bench
  if [ -x "$desktop" ]; then
    against_count "desktop, open to the merged listing, 300 MB 837, $where: time / count" 1.5 \
      "$claims300" "$desktop" --merged-listing "$claims300"
  fi
done
pin=()

# HL7 as one line of 2 GiB: peak resident memory against the file.
hl7=$(one_line_hl7)
# Every way of reading it: the segment list (plain and JSON), the message list, a field path and
# one message.
for how in "" "--json" "--messages" "--get PID-5.1" "--message 1000"; do
  # shellcheck disable=SC2086  # the flags are words
  read -r _ _ peak _ < <(runs=1 measure "$hl7" "$vellumar" hl7 "$hl7" $how)
  row "hl7 ${how:-(the segment list)}, one line of 2 GiB: peak resident / file" "$peak" 1.2 " x"
done

# The fastest peer found, a stream tokenizer (EDI_PARSER_DIR: the folder `npm install edi-parser`
# was run in), cold on 2 cores, against count the same way.
if [ -n "${EDI_PARSER_DIR:-}" ] && [ -d "$EDI_PARSER_DIR/node_modules/edi-parser" ]; then
  pin=(taskset -c 0-1)
  cold=10
  read -r ours _ _ _ < <(measure "$claims100" "$vellumar" count "$claims100")
  read -r peer _ _ _ < <(NODE_PATH=$EDI_PARSER_DIR/node_modules runs=3 measure "$claims100" \
    node "$here/peers/edi_parser_count.js" "$claims100")
  row "count, 100 MB 837, 2 cores, cold: count ($ours s) / edi-parser ($peer s)" \
    "$(python3 -c "print(round($ours / $peer, 4))")" 0.02 " x"
  pin=()
  cold=0
fi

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
  bytes=$(stat -Lc %s "$file")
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
  timed "count, 500 MB (ten of it should be linear)" "$vellumar" count "$claims500"
  timed "view --merge, 500 MB" "$vellumar" view "$claims500" --merge
  timed "segments, first page (head -n 60)" sh -c "'$vellumar' segments '$file' | head -n 60"
  timed "segments, last page (tail -n 60)" sh -c "'$vellumar' segments '$file' | tail -n 60"
  timed "detail of the last group ($items, merged)" "$vellumar" detail "$file" "$items" --merge
  timed "extract of the last item (item $lastInSet of set $sets)" "$vellumar" extract "$file" \
    "$lastInSet" --set "$sets" -o "$data/last-item.837" --yes
  echo "the extract loads again: $("$vellumar" count "$data/last-item.837")"
fi

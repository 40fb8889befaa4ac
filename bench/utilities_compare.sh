#!/usr/bin/env bash
# The utilities' whole-process figures: `info` and `deidentify` on a 1 GB 837 against the memchr
# floor, and `hl7` on a 100 MB HL7 file against `count` on an X12 file of the same size, each with
# its peak memory (../shared/bench/ratio.py, A B A B, medians). Generates missing inputs.
#   bench/utilities_compare.sh [--runs N]   (after a Release build of vellumar)
# Environment: BUILD_DIR (default build/rel), BENCH_DATA (default ../bench-data beside the repo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build/rel}
data=${BENCH_DATA:-$(dirname "$root")/bench-data}
shared=${SHARED_BENCH:-$(dirname "$root")/shared/bench}
vellumar=$build/vellumar
runs=5
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift ;;
    *) echo "usage: $0 [--runs N]" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$vellumar" ] || { echo "no $vellumar: build it first" >&2; exit 1; }
mkdir -p "$data"

claims=$data/claims1000.837
if [ ! -f "$claims" ]; then  # two copies of 500 MB: the generator is slow for a gigabyte
  half=$data/claims500.837
  [ -f "$half" ] || python3 "$shared/gen_x12.py" --type 837p --size-mb 500 -o "$half" -q
  cat "$half" "$half" > "$claims.part" && mv "$claims.part" "$claims"
fi
remits=$data/remit100.835
[ -f "$remits" ] || python3 "$shared/gen_x12.py" --type 835 --size-mb 98.5 -o "$remits" -q
messages=$data/messages100.hl7  # sized like the 835, so the two runs read as many bytes
[ -f "$messages" ] || python3 "$here/gen_hl7.py" --size-mb "$(python3 -c \
  "import os; print(os.path.getsize('$remits') / 1e6)")" -o "$messages"

# ratio.py's figures for one command: "median ratio peak-MB".
measure() {
  local file=$1; shift
  python3 "$shared/ratio.py" --runs "$runs" "$file" -- "$@" | awk '
    /^command/ {median = $3}
    /^peak memory/ {for (i = 1; i <= NF; ++i) if ($i == "MB" || $i == "MiB") mb = $(i - 1)}
    /^ratio/ {ratio = $2}
    END {print median, ratio, mb}'
}

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
echo "uptime: $(uptime)" >&2
read -r infoMedian infoRatio infoPeak < <(measure "$claims" "$vellumar" info "$claims")
read -r deidMedian deidRatio deidPeak < <(measure "$claims" "$vellumar" deidentify "$claims" \
  -o "$copy/DI.837" --yes)
read -r hl7Median _ hl7Peak < <(measure "$messages" "$vellumar" hl7 "$messages")
read -r countMedian _ _ < <(measure "$remits" "$vellumar" count "$remits")

echo "| figure | value | target |"
echo "|---|---|---|"
echo "| info, 1 GB 837: time / memchr floor ($infoMedian s) | $infoRatio x | <= 3 x |"
echo "| info, 1 GB 837: peak memory | $infoPeak MB | < 64 MB |"
echo "| deidentify, 1 GB 837: time / memchr floor ($deidMedian s) | $deidRatio x | <= 6 x |"
echo "| deidentify, 1 GB 837: peak memory | $deidPeak MB | < 64 MB |"
echo "| hl7, 100 MB: time / count of a 100 MB 835 ($hl7Median s against $countMedian s)" \
  "| $(python3 -c "print(round($hl7Median / $countMedian, 2))") x | <= 3 x |"
echo "| hl7, 100 MB: peak memory | $hl7Peak MB | |"

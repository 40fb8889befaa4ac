#!/usr/bin/env bash
# The large-file benchmark: writes a 500 MB 837 with the shared generator (once), then measures
# the table build against a memchr count, and the whole `vellumar count` run with its peak memory.
# Usage: bench/large_file.sh [SIZE_MB]   (run from the repository, after a release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
size=${1:-500}
build=${BUILD_DIR:-$root/build/release}
data=$here/data
file=$data/claims$size.837
generator=$root/../shared/bench/gen_x12.py

mkdir -p "$data"
if [ ! -f "$file" ]; then
  echo "writing $file ..."
  python3 "$generator" --type 837p --size-mb "$size" -o "$file" -q
fi
bytes=$(stat -c %s "$file")
echo "file: $file ($bytes bytes)"

"$build/bench/table_build_bench" "$file" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true

# Warm the page cache, then the end-to-end run with its peak resident memory.
"$build/vellumar" count "$file" >/dev/null
/usr/bin/time -f "vellumar count: %e s wall, peak %M KiB" "$build/vellumar" count "$file"
peak_kib=$(/usr/bin/time -f "%M" "$build/vellumar" count "$file" 2>&1 >/dev/null | tail -n 1)
echo "peak memory / file size: $(python3 -c "print(round($peak_kib * 1024 / $bytes, 2))")"

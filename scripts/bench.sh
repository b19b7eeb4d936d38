#!/usr/bin/env bash
# Builds and runs the benchmarks of the plug-in's exported functions (logs of 1k, 10k and 100k
# QSOs made from MASTER.SCP; the Cabrillo export with its contest page: goal 150 ms at 10k), then
# the peak-memory probe at 100k QSOs, then qvt-report's contest page of a 100k-QSO log over 48
# hours (goal: 1 s) and over 26 days (goal: 3 s), and the load event of the 9A5Y log's page in
# headless Chromium (goal: 400 ms).
# Usage: scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Rescore]
# Build folder: build/bench (override with QVT_BENCH_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QVT_BENCH_BUILD:-build/bench}

cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" -j2 --target qvt_bench qvt_bench_memory qvt_bench_log qvt-report

echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine inflates wall times)"
"$build/bin/qvt_bench" "$@"
echo
echo "== peak memory"
"$build/bin/qvt_bench_memory" 100000

echo
for hours in 48 624; do
  echo "== contest page of a 100k-QSO log over $hours hours (goal: 1 s at 48 h, 3 s at 624 h (26 days);"
  echo "   CPU time is the figure that load does not inflate)"
  report=$build/report-100k-$hours
  rm -rf "$report"
  mkdir -p "$report"
  "$build/bin/qvt_bench_log" 100000 "$report/log.adi" "$hours"
  TIMEFORMAT="page: %R s wall, %U s user + %S s system"
  time "$build/bin/qvt-report" "$report/log.adi" -o "$report/page.html" 2>"$report/report.log"
  ls -l "$report/page.html" | awk '{print "page: " $5 " bytes"}'
done

echo
echo "== the 9A5Y log's contest page in headless Chromium (goal: load event at 400 ms or less)"
page=$build/report-9a5y
mkdir -p "$page"
"$build/bin/qvt-report" tests/data/real-logs/wpxrtty-2024-9a5y.log -o "$page/page.html" 2>/dev/null
printf '[{"name": "9A5Y", "page": "%s", "shot": ""}]' "$page/page.html" > "$page/cases.json"
python3 tests/report/browser_check.py --load-times 9 "$page/cases.json"

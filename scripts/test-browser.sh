#!/usr/bin/env bash
# The contest pages in a real browser, as a table of cases: qvt-report's pages of the sample log,
# the real logs of tests/data, the report tests' log and made logs (one QSO, none, a log active
# every other hour, ten days, a QSO years off), one real log in a 400 px viewport and printed to
# PDF, and two real logs compared. tests/report/browser_check.py opens each in headless Chromium
# (no script error, no network, charts drawn, bars no wider than an hour, breaks visible, nothing
# cut or overlapping, whole-number counts, colours 3:1, the tables holding the plug-in's figures
# also without scripts, and the result equal to the plug-in library's replay of the same log
# through qvt-host) and saves a PNG of each page in build/native/artifacts/reports/. When the
# Windows build is there, qvt-report.exe makes the sample's page again under Wine and it must
# equal the native one byte for byte. The operator's guide (GUIDE.html) must show its screenshots.
# Usage: scripts/test-browser.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/bootstrap.sh
cmake --preset native >/dev/null
cmake --build --preset native --target qvt-report qvt-host qvt

out=build/native/artifacts/reports
rm -rf "$out"
mkdir -p "$out/made"
python3 tests/report/make_page_logs.py "$out/made"

cases=()
# page NAME LOG... [-- EXPECT [WIDTH [PRINTED TEXT...]]]: makes the page of the logs with
# qvt-report, replays the first through the plug-in library for its result text, adds a case.
page() {
  local name=$1; shift
  local logs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do logs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  local expect=${1:-page} width=${2:-1200}
  shift 2 2>/dev/null || shift $#
  local dir=$out/$name
  mkdir -p "$dir"
  if ! build/native/bin/qvt-report "${logs[@]}" -o "$dir/page.html" 2>"$dir/report.log"; then
    cat "$dir/report.log" >&2
    echo "test-browser: qvt-report failed on ${logs[*]}" >&2
    exit 1
  fi
  local result=""
  if [ "$expect" != empty ]; then
    build/native/bin/qvt-host --dir "$dir/host" replay "${logs[0]}" --host-version 2.18 \
      --out "$dir/result.txt" 2>"$dir/replay.log" || { cat "$dir/replay.log" >&2; exit 1; }
    result=$dir/result.txt
  fi
  cases+=("$(python3 -c 'import json,sys; a=sys.argv; print(json.dumps({"name": a[1], "page": a[2], "shot": a[3], "result": a[4], "expect": a[5], "width": int(a[6]), "print": a[7:]}))' \
    "$name" "$dir/page.html" "$out/$name.png" "$result" "$expect" "$width" "$@")")
}

page sample-contest examples/sample-contest.log
for log in tests/data/real-logs/*.log; do page "$(basename "${log%.*}")" "$log"; done
page breaks-and-rejects tests/report/breaks-and-rejects.log
page one-qso "$out/made/one-qso.log"
page no-qsos "$out/made/no-qsos.log" -- empty
page every-other-hour "$out/made/every-other-hour.log"
page ten-days "$out/made/ten-days.log"
page years-off "$out/made/years-off.log" -- warning
page narrow-400px tests/data/real-logs/wpxrtty-2024-9a5y.log -- page 400
# Printed: the folded multiplier table (its last entries) and the result text are in the PDF.
page printed tests/data/real-logs/wpxrtty-2024-9a5y.log -- page 1200 "Score: 5514*2017 = 11121738" "IP2A"
page compared tests/data/real-logs/wpxrtty-2023-ab0rx.log tests/data/real-logs/wpxrtty-2024-ab2e.log -- compare
(IFS=,; echo "[${cases[*]}]") > "$out/cases.json"
python3 tests/report/browser_check.py "$out/cases.json"

# The operator's guide of the release shows every screenshot, with and without the parts about
# qvt-report (scripts/release.sh keeps them when the build has it).
version=$(sed -n 's/^#define QVT_VERSION_TEXT "\(.*\)"$/\1/p' build/native/generated/qvt/version.h)
guide=build/native/artifacts/guide
rm -rf "$guide"
python3 scripts/make-guide.py --with-report "$version" "$guide/GUIDE.html"
python3 scripts/make-guide.py "$version" "$guide/GUIDE-without-report.html"
python3 tests/release/guide_check.py "$guide/GUIDE.html=$guide/GUIDE.png" \
  "$guide/GUIDE-without-report.html=$guide/GUIDE-without-report.png"

if [ -f build/win32/build.ninja ]; then
  cmake --build --preset win32 --target qvt-report
fi
if [ -x build/win32/bin/qvt-report.exe ]; then
  scripts/wine-prefix.sh
  source scripts/wine-env.sh
  wine_dir=$out/wine-sample-contest
  mkdir -p "$wine_dir"
  wine build/win32/bin/qvt-report.exe "Z:$root/examples/sample-contest.log" \
    --cty "Z:/usr/share/hamradio-files/cty.dat" -o "Z:$root/$wine_dir/page.html" \
    2>"$wine_dir/report.log" </dev/null
  wineserver -k 2>/dev/null || true
  cmp "$out/sample-contest/page.html" "$wine_dir/page.html"
  echo "ok: the sample log's page by qvt-report.exe under Wine equals the native one"
else
  echo "test-browser: no Windows build (build/win32): the Windows page was not compared"
fi

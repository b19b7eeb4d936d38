#!/usr/bin/env bash
# The report pages in a real browser: replays the sample log, the real logs of tests/data and
# the report tests' own log with `qvt-host replay --report`, opens each page in headless
# Chromium (tests/report/browser_check.py: no script error, no network, every chart drawn,
# hovering shows figures, the tables hold the result text's figures, also without scripts) and
# saves a PNG of each page in build/native/artifacts/reports/. When the Windows build is there,
# the sample log's report is made again by qvt-host.exe and QVT.dll under Wine and must equal
# the native one byte for byte. The operator's guide (GUIDE.html) must show its screenshots.
# Usage: scripts/test-browser.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/bootstrap.sh
cmake --preset native >/dev/null
cmake --build --preset native --target qvt-host

out=build/native/artifacts/reports
rm -rf "$out"
mkdir -p "$out"
# Both targets replay with the same arguments; 2.18 keeps the setup window of QVT.dll hidden.
replay_args=(--host-version 2.18)
pages=()
for log in examples/sample-contest.log tests/data/real-logs/*.log tests/report/*.log; do
  name=$(basename "${log%.*}")
  dir=$out/$name
  mkdir -p "$dir"
  if ! build/native/bin/qvt-host --dir "$dir/host" replay "$log" "${replay_args[@]}" \
      --out "$dir/result.txt" --report "$dir/report.html" 2>"$dir/replay.log"; then
    cat "$dir/replay.log" >&2
    echo "test-browser: the replay of $log failed" >&2
    exit 1
  fi
  if grep "report: not in agreement" "$dir/replay.log" >&2; then
    echo "test-browser: the report of $log found figures that disagree" >&2
    exit 1
  fi
  pages+=("$dir/report.html=$dir/result.txt=$out/$name.png")
done
python3 tests/report/browser_check.py "${pages[@]}"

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
  cmake --build --preset win32 --target qvt-host
fi
if [ -x build/win32/bin/qvt-host.exe ] && [ -f build/win32/bin/QVT.dll ]; then
  scripts/wine-prefix.sh
  source scripts/wine-env.sh
  wine_dir=$out/wine-sample-contest
  mkdir -p "$wine_dir"
  xvfb-run -a -s "-screen 0 1024x768x24" \
    wine build/win32/bin/qvt-host.exe --plugin "Z:$root/build/win32/bin/QVT.dll" \
      --dir "Z:$root/$wine_dir/host" replay "Z:$root/examples/sample-contest.log" \
      "${replay_args[@]}" --out "Z:$root/$wine_dir/result.txt" \
      --report "Z:$root/$wine_dir/report.html" 2>"$wine_dir/replay.log" </dev/null
  wineserver -k 2>/dev/null || true
  cmp "$out/sample-contest/report.html" "$wine_dir/report.html"
  cmp "$out/sample-contest/result.txt" "$wine_dir/result.txt"
  echo "ok: the sample log's report under Wine (QVT.dll) equals the native one"
else
  echo "test-browser: no Windows build (build/win32): the Windows report was not compared"
fi

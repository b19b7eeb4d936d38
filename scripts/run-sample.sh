#!/usr/bin/env bash
# The main job on Linux: installs and builds only what it uses (the Windows DLL, and the native
# plug-in with qvt-host and qvt-report; no tests, no Wine, no browser), then replays a contest log as
# the host does for a Cabrillo export, in a fresh host folder under build/. Prints the result
# text and the Cabrillo log the plug-in wrote (the plug-in writes its contest page beside it),
# then makes the log's contest page build/sample-run/report.html with qvt-report (charts and
# tables; open it in a browser) and prints its path.
#
# usage: scripts/run-sample.sh [LOG [REPLAY OPTIONS...]]
#   LOG defaults to examples/sample-contest.log; options go to `qvt-host replay` (see
#   `build/sample/native/bin/qvt-host replay --help`), e.g. --html or --call.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

log=${1:-examples/sample-contest.log}
[ $# -gt 0 ] && shift

scripts/bootstrap.sh --main-job
# Both targets, without their tests, in folders of their own (the test builds keep theirs): the
# Linux library that replays here, and the Windows DLL that we ship.
native=build/sample/native
win32=build/sample/win32
cmake --preset native -B "$native" -DQVT_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" -j2 --target qvt qvt-host qvt-report
cmake --preset win32 -B "$win32" -DQVT_BUILD_TESTS=OFF >/dev/null
cmake --build "$win32" -j2 --target qvt

work=$root/build/sample-run
rm -rf "$work"
mkdir -p "$work"
echo "== Result text (replay of $log, host folder $work)"
"$native/bin/qvt-host" --dir "$work" replay "$log" --cabrillo "$@"
echo
shopt -s nullglob
cabrillo=("$work"/*.log)
if [ ${#cabrillo[@]} -gt 0 ]; then
  for file in "${cabrillo[@]}"; do
    echo "== Cabrillo log $file"
    cat "$file"
  done
else
  echo "== No Cabrillo log was written"
fi
echo
# qvt-report takes the country file the replay was given.
report_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --cty) [ $# -ge 2 ] && report_args+=("$1" "$2"); shift 2 || shift ;;
    *) shift ;;
  esac
done
echo "== Contest page (qvt-report: the log replayed in time order, the result taken at every hour)"
"$native/bin/qvt-report" "$log" ${report_args[@]+"${report_args[@]}"} -o "$work/report.html"
echo "Report: $work/report.html"
for page in "$work"/*.html; do
  [ "$page" = "$work/report.html" ] || echo "The plug-in's page at the export: $page"
done
echo
echo "== Built: $root/$win32/bin/QVT.dll (Windows plug-in), $root/$native/bin/libqvt.so"

#!/usr/bin/env bash
# Shows the Windows plug-in's windows at work: replays a contest log through QVT.dll under Wine,
# QSO by QSO, with the setup window and the prefix, DXCC and call-area windows open (the host's
# frequency and typed call follow each QSO), and saves PNG screenshots of the screen.
#
# usage: scripts/show-windows.sh [--out DIR] [--every N] [--wait MS] [--dpi N] [LOG]
#   LOG      Cabrillo or ADIF log (default examples/sample-contest.log)
#   --out    folder for the PNGs (default build/win32/artifacts/show-windows)
#   --every  a screenshot every N QSOs (default: five over the log); final.png always comes last,
#            with a worked call typed (the prefix window shows its worked-before table)
#   --wait   milliseconds the windows get after each call check and each QSO (default 30)
#   --dpi    the screen scale: 96 (default), 120, 144 or 192; the windows follow it
#
# Runs on $DISPLAY when there is one, else on an Xvfb screen of 1280x1024 at 96 dpi, larger in
# step with the scale. The host folder (settings file, bad-QSO file, result text, the script) is
# build/show-windows. Uses its own Wine prefix (build/wineprefix-tools, or $QVT_WINEPREFIX; with
# -dpiN added for another scale) so that it can run beside scripts/test-windows.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

out=build/win32/artifacts/show-windows
every=0
wait_ms=30
log=examples/sample-contest.log
dpi=96
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --wait) wait_ms=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "show-windows: unknown option $1" >&2; exit 2 ;;
    *) log=$1; shift ;;
  esac
done
[ -f "$log" ] || { echo "show-windows: no log $log" >&2; exit 1; }
case $dpi in
  96|120|144|192) export QVT_DPI=$dpi ;;
  *) echo "show-windows: --dpi takes 96, 120, 144 or 192" >&2; exit 2 ;;
esac

# shellcheck source=scripts/wine-tools.sh
source scripts/wine-tools.sh

host=$root/build/show-windows
rm -rf "$host"
mkdir -p "$host" "$out"
out=$(cd "$out" && pwd)
python3 scripts/host_script.py show "$log" --every "$every" --wait "$wait_ms" >"$host/script.txt"
echo "show-windows: $(grep -c '^add ' "$host/script.txt") QSOs of $log, host folder $host" >&2

# A persistent server for this prefix only; it ends with the script.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's first program also starts its background services; they get no output pipes.
# shellcheck disable=SC2016 # expanded by the inner bash
run_host='wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  wine build/win32/bin/qvt-host.exe --dir "Z:$1" run "Z:$1/script.txt" >"$1/run.txt"'
if [ -n "${DISPLAY:-}" ]; then
  bash -c "$run_host" show-windows "$host"
else
  xvfb-run -a -s "-screen 0 $((1280 * dpi / 96))x$((1024 * dpi / 96))x24" bash -c "$run_host" show-windows "$host"
fi
echo "show-windows: $(grep -c '^add -> 1$' "$host/run.txt") QSOs stored;" \
  "$(grep '^window ' "$host/run.txt" || echo 'no setup window line')" >&2

shopt -s nullglob
rm -f "$out"/shot-*.png "$out"/final.png
count=0
for bmp in "$host"/*.bmp; do
  convert "$bmp" "$out/$(basename "${bmp%.bmp}").png"
  rm -f "$bmp"
  count=$((count + 1))
done
echo "show-windows: $count screenshots in $out" >&2
[ "$count" -gt 0 ]

#!/usr/bin/env bash
# Times the Windows plug-in's update cycle under Wine: QVT.dll in qvt-host.exe with N QSOs in
# the log, a worked call typed on 20 m and the prefix, DXCC and call-area windows open. The
# host then makes R call checks in a row (each posts a cycle when none is waiting, and serves
# the cycle's calls into the host's automation object); the host's frequency moves 400 Hz a
# round (14.0 to 14.8 MHz and over again), so each cycle that ran left one "<SP1>" in the
# host's log. Prints the time of the rounds, the cycles that ran and the time per cycle (the
# rounds' time over the cycles: when far fewer cycles ran than rounds, the cycles ran back to
# back and this is one cycle's time from its post to its end, the host's answers included).
#
# usage: bench/wine-cycle-time.sh [--qsos N] [--rounds R] [--wait MS] [--no-windows] [--repeat K]
#   defaults: 10000 QSOs, 20000 rounds, "wait ms=0" after each check (the host thread serves
#   its queue and goes on at once; with MS > 0 it sleeps until a message comes or MS pass),
#   the three windows open, one run
#
# Runs on $DISPLAY when there is one, else on Xvfb; the host folder is build/cycle-bench, the
# Wine prefix build/wineprefix-tools (or $QVT_WINEPREFIX), shared with scripts/show-windows.sh:
# run one of them at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

qsos=10000
rounds=20000
repeat=1
extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --qsos) qsos=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --no-windows) extra+=(--no-windows); shift ;;
    --wait) extra+=(--wait "$2"); shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "wine-cycle-time: unknown argument $1" >&2; exit 2 ;;
  esac
done

# shellcheck source=scripts/wine-tools.sh
source scripts/wine-tools.sh

host=$root/build/cycle-bench
rm -rf "$host"
mkdir -p "$host"
python3 scripts/host_script.py cycle-bench --qsos "$qsos" --rounds "$rounds" \
  ${extra[@]+"${extra[@]}"} >"$host/script.txt"

wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Each run starts in a fresh host folder (the reset opens the setup window only every other
# time in the same folder).
# shellcheck disable=SC2016 # expanded by the inner bash
run_host='wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  for k in $(seq 1 "$2"); do
    rm -rf "$1/run-$k" && mkdir -p "$1/run-$k"
    wine build/win32/bin/qvt-host.exe --dir "Z:$1/run-$k" run "Z:$1/script.txt" >"$1/run-$k/run.txt"
  done'
if [ -n "${DISPLAY:-}" ]; then
  bash -c "$run_host" wine-cycle-time "$host" "$repeat"
else
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$run_host" wine-cycle-time "$host" "$repeat"
fi

echo "wine-cycle-time: $qsos QSOs, $rounds rounds, windows ${extra[*]:-open}"
for k in $(seq 1 "$repeat"); do
  python3 - "$host/run-$k" <<'EOF'
import os, sys
folder = sys.argv[1]
lines = open(os.path.join(folder, "run.txt"), encoding="latin-1").read().splitlines()
stored = sum(1 for l in lines if l == "add -> 1")
end = max(i for i, l in enumerate(lines) if l.startswith('window "cycle-bench-end"'))
cycles = sum(1 for l in lines[end:] if l == "host-command: <SP1>")
setup = any(l.startswith('window "Setup" -> ') and l.endswith(" visible") for l in lines)
t0 = os.stat(os.path.join(folder, "cycle-start.txt")).st_mtime_ns
t1 = os.stat(os.path.join(folder, "cycle-end.txt")).st_mtime_ns
ms = (t1 - t0) / 1e6
rounds = sum(1 for l in lines if l.startswith("check -> "))
per = ms / cycles if cycles else float("nan")
print(f"  {os.path.basename(folder)}: {stored} QSOs stored, setup window "
      f"{'open' if setup else 'MISSING'}; {rounds} rounds in {ms:.0f} ms, {cycles} cycles ran: "
      f"{per:.2f} ms per cycle, {ms / max(rounds, 1):.2f} ms per round")
EOF
done

#!/usr/bin/env bash
# A soak: random host calls and operator actions through qvt-host.exe and QVT.dll under Wine
# (with the host's automation object, on a 1024x768 Xvfb screen), chunk by chunk, each judged
# against the same host calls replayed through libqvt.so natively (scripts/soak.py says how).
#
# usage: scripts/soak.sh [--minutes N] [--seed S] [--chunk K] [--no-unload] [--verbose]
#   --minutes  how long to start new chunks (default 2)
#   --seed     the stream's seed (default: the current time); printed first
#   --chunk    run only chunk K of the seed (to replay a failed one)
#   --no-unload  the host never frees the library (default: it does, when qvt-host can)
#
# Needs the native and the win32 builds (builds the plug-ins and hosts when missing). Uses its
# own Wine prefix, build/wineprefix-soak. A failed chunk keeps its evidence under
# build/win32/artifacts/soak/<seed>/chunk-<K>/. Exit status 0 only with no freeze, crash or
# mismatch.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

minutes=2
seed=$(date -u +%Y%m%d%H%M%S)
chunk=()
unload=auto
verbose=()
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) minutes=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --chunk) chunk=(--chunk "$2"); shift 2 ;;
    --no-unload) unload=no; shift ;;
    --verbose) verbose=(--verbose); shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
echo "soak seed: $seed"

for preset in native win32; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
done
cmake --build --preset native --target qvt qvt-host >/dev/null
cmake --build --preset win32 --target qvt qvt-host >/dev/null

unload_flag=()
if [ "$unload" = auto ] && build/native/bin/qvt-host run --help 2>&1 | grep -q '^ *unload'; then
  unload_flag=(--unload)
fi

export QVT_WINEPREFIX=${QVT_SOAK_WINEPREFIX:-$root/build/wineprefix-soak}
scripts/wine-prefix.sh
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
if [ ! -f "$WINEPREFIX/.soak-ready" ]; then
  # A crash is reported on standard error, not in a dialog that would wait for a person.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.soak-ready"
fi
# A persistent server for this prefix only; it ends with the soak.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's first program also starts its background services; they get no output pipes.
# shellcheck disable=SC2016 # expanded by the inner bash
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  exec python3 scripts/soak.py run "$@"' soak --seed "$seed" --minutes "$minutes" \
  "${chunk[@]}" "${unload_flag[@]}" "${verbose[@]}"

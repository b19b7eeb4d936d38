#!/usr/bin/env bash
# Runs the win32 build's tests under Wine and Xvfb (build it first: cmake --build --preset win32).
# Extra arguments go to ctest, e.g. -R Cabrillo.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests' prefix (96 dpi) and one per other screen scale, for the tests that run at each.
scales="120 144 192"
scripts/wine-prefix.sh
for dpi in $scales; do scripts/wine-prefix.sh --dpi "$dpi"; done
source scripts/wine-env.sh
# Runs a command in the prefix of every scale.
each_prefix() {
  "$@"
  for dpi in $scales; do (export QVT_DPI=$dpi; source scripts/wine-env.sh; "$@"); done
}
each_prefix wineserver -k 2>/dev/null || true
# A persistent server: each Wine process then starts in about 0.1 s instead of seconds.
each_prefix wineserver -p
# Everything under one Xvfb display: the desktop that Wine's first program starts binds to it.
# That first program also starts Wine's background services, which inherit its output pipes and
# outlive it; started here with their output going nowhere, they cannot keep a test's pipe open
# (CTest would wait for it until its timeout).
# Screenshots the window tests save as BMP become PNGs, whatever the outcome.
to_png() {
  for f in build/win32/artifacts/*.bmp; do
    [ -e "$f" ] && convert "$f" "${f%.bmp}.png" && rm -f "$f"
  done
  return 0
}
trap 'to_png; each_prefix wineserver -k 2>/dev/null || true' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  for dpi in 96 $0; do QVT_DPI=$dpi bash -c "source scripts/wine-env.sh; wine cmd /c exit" </dev/null >/dev/null 2>&1 || true; done
  exec ctest --test-dir build/win32 -j2 --output-on-failure --timeout 600 "$@"' "$scales" "$@"

#!/usr/bin/env bash
# Every test tier of both targets: installs what is missing, builds the native, sanitizer,
# ThreadSanitizer, fuzz and Windows builds, and runs their tests (the Windows ones under Wine),
# then opens the report pages in a headless browser.
# Usage: scripts/test-all.sh [--quick]
#   --quick: the native, Windows and browser tiers only (no sanitizers, hardening, release or soak)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
quick=0
[ "${1:-}" = "--quick" ] && quick=1
start=$(date +%s)
step() { printf '\n== %s (%ss)\n' "$*" "$(( $(date +%s) - start ))"; }

step "bootstrap"
scripts/bootstrap.sh

step "native: build and test"
cmake --preset native -DQVT_WERROR=ON >/dev/null
cmake --build --preset native
ctest --test-dir build/native -j2 --output-on-failure --timeout 300

if [ $quick = 0 ]; then
  step "AddressSanitizer + UndefinedBehaviorSanitizer: build and test"
  cmake --preset sanitize -DQVT_WERROR=ON >/dev/null
  cmake --build --preset sanitize
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize -j2 --output-on-failure --timeout 600

  if [ -f scripts/test-hardening.sh ]; then
    step "ThreadSanitizer stress and fuzzing"
    scripts/test-hardening.sh
  fi
fi

step "Windows: build and test under Wine"
cmake --preset win32 -DQVT_WERROR=ON >/dev/null
cmake --build --preset win32
scripts/test-windows.sh

if [ $quick = 0 ]; then
  step "release: the zip built from clones in two folders is the same bytes; its QVT.dll under Wine"
  scripts/test-release.sh
fi

if [ $quick = 0 ]; then
  step "Windows: a two-minute soak of random host calls and operator actions"
  # A new seed each day; a failed chunk prints the command that replays it alone.
  scripts/soak.sh --minutes 2 --seed "$(date -u +%Y%m%d)"
fi

step "report pages in a browser (and the Windows report against the native one)"
scripts/test-browser.sh

step "all tiers passed"

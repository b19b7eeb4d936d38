#!/usr/bin/env bash
# Runs the scenarios of a host that frees the plug-in while its windows are open, each COUNT
# times in a row (default 20) under Wine: a freeze ends the scenario at its time limit and
# counts as a failure. Build the win32 preset first.
# Usage: scripts/repeat-unload-scenarios.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20}
scenarios=(unload-with-windows-open unload-load-reset unload-then-exit)
pattern="^scenario\\.($(IFS='|'; echo "${scenarios[*]}"))\$"
start=$(date +%s)
# --repeat until-fail: each scenario runs COUNT times and stops at its first failure.
if scripts/test-windows.sh -R "$pattern" --repeat "until-fail:$count"; then
  echo "unload scenarios: ${#scenarios[@]} x $count runs, 0 failures ($(( $(date +%s) - start )) s)"
else
  echo "unload scenarios: a run failed (see above; ${#scenarios[@]} x up to $count runs)" >&2
  exit 1
fi

#!/usr/bin/env bash
# The release is the same bytes wherever and whenever it is built: runs scripts/release.sh in
# two folders of different names and depths, a minute or more apart, and compares the two zips
# byte for byte. The first is this checkout when nothing tracked is changed here (its
# build/release is reused, so a second run costs one whole build), else a fresh clone of the
# last commit; the second is always a fresh clone in /tmp (a whole release build). Then the
# Windows tier's release tests check that zip under Wine: its checksums hold and its QVT.dll
# loads in qvt-host.exe with its version resource reading back as the version (needs the win32
# build: cmake --build --preset win32).
# Usage: scripts/test-release.sh [--keep]   (--keep: leave the clones in /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
keep=0
[ "${1:-}" = "--keep" ] && keep=1

commit=$(git rev-parse HEAD)
work=$(mktemp -d /tmp/qvt-release-check.XXXXXX)
[ $keep = 0 ] && trap 'rm -rf "$work"' EXIT
first=$root
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "test-release: changes not committed here: both builds are of clones of the last" \
       "commit, $commit" >&2
  first=$work/a/qvt
fi
second=$work/somewhere/else/another-checkout
zips=()
for dir in "$first" "$second"; do
  if [ "$dir" != "$root" ]; then
    git clone -q --no-checkout "$root" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
  fi
  began=$(date +%s)
  out=$work/release-$(( ${#zips[@]} + 1 )).out
  "$dir/scripts/release.sh" > "$out" 2>&1 || { cat "$out" >&2; exit 1; }
  zip=$(sed -n 's/^zip: *//p' "$out")
  echo "$dir: $(sed -n 's/^sha256: *//p' "$out") ($(( $(date +%s) - began )) s)"
  zips+=("$zip")
done
if ! cmp "${zips[0]}" "${zips[1]}"; then
  echo "test-release: the two builds of $commit differ: ${zips[*]}; kept in $work" >&2
  for z in "${zips[@]}"; do python3 -m zipfile -l "$z" >&2; done
  trap - EXIT
  exit 1
fi
echo "ok: the release of $commit is the same bytes from both folders"

if [ -f build/win32/CTestTestfile.cmake ]; then
  QVT_RELEASE_ZIP=${zips[1]} scripts/test-windows.sh -R '^release\.'
else
  echo "test-release: no win32 build here: the zip's QVT.dll was not tried under Wine" >&2
  exit 1
fi

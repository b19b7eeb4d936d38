#!/usr/bin/env bash
# The release is the same bytes wherever and whenever it is built: clones the last commit into
# two fresh folders of different names and depths, runs scripts/release.sh in each (a whole
# release build each, a minute or so apart) and compares the two zips byte for byte. Then the
# Windows tier's release tests check that zip under Wine: its checksums hold and its QVT.dll
# loads in qvt-host.exe with its version resource reading back as the version (needs the win32
# build: cmake --build --preset win32).
# Usage: scripts/test-release.sh [--keep]   (--keep: leave the two clones in /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
keep=0
[ "${1:-}" = "--keep" ] && keep=1

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "test-release: note: the clones build the last commit, $commit, without the changes" \
       "not committed here" >&2
fi
work=$(mktemp -d /tmp/qvt-release-check.XXXXXX)
[ $keep = 0 ] && trap 'rm -rf "$work"' EXIT
first=$work/a/qvt
second=$work/somewhere/else/another-checkout
zips=()
for dir in "$first" "$second"; do
  git clone -q --no-checkout "$root" "$dir"
  git -C "$dir" checkout -q --detach "$commit"
  began=$(date +%s)
  "$dir/scripts/release.sh" > "$dir.out" 2>&1 || { cat "$dir.out" >&2; exit 1; }
  zip=$(sed -n 's/^zip: *//p' "$dir.out")
  echo "$dir: $(sed -n 's/^sha256: *//p' "$dir.out") ($(( $(date +%s) - began )) s)"
  zips+=("$zip")
done
if ! cmp "${zips[0]}" "${zips[1]}"; then
  echo "test-release: the two builds of $commit differ; the folders are kept in $work" >&2
  for z in "${zips[@]}"; do python3 -m zipfile -l "$z" >&2; done
  trap - EXIT
  exit 1
fi
echo "ok: the release of $commit is the same bytes from both folders"

if [ -f build/win32/CTestTestfile.cmake ]; then
  QVT_RELEASE_ZIP=${zips[0]} scripts/test-windows.sh -R '^release\.'
else
  echo "test-release: no win32 build here: the zip's QVT.dll was not tried under Wine" >&2
  exit 1
fi

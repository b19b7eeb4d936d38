#!/usr/bin/env bash
# Makes the release an operator downloads: dist/qvt-<version>.zip with the stripped QVT.dll of a
# release build (build/release: Release, no tests), qvt-report.exe when the build has it, the
# country file cty.dat with its copyright file, GUIDE.html, LICENSE, the third-party licences
# and SHA256SUMS; prints the zip's path, size and SHA-256.
#
# The same commit gives the same zip byte for byte, in any folder and at any time: no folder
# names in the binaries (-ffile-prefix-map), no time stamps in the PE headers, the zip's entries
# in fixed order with fixed dates (the last commit's time, SOURCE_DATE_EPOCH) and permissions.
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build/release
if [ $# -gt 0 ]; then
  sed -n '2,10p' "$0"
  [ "$1" = --help ] || [ "$1" = -h ]
  exit
fi

scripts/bootstrap.sh

export TZ=UTC LC_ALL=C
# Dates in the zip (and __DATE__, should anything use it) come from the last commit.
if ! SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
  echo "release: not a git checkout: the release is made from a commit" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release: note: changes not committed go into this zip; another checkout of the same" \
       "commit gives other bytes" >&2
fi

cmake --preset release >/dev/null
# The contest-analysis program goes in when the build has it.
targets=(qvt)
with_report=0
if cmake --build "$build" --target help | grep -q '^qvt-report:'; then
  targets+=(qvt-report)
  with_report=1
fi
cmake --build "$build" -j2 --target "${targets[@]}"

version=$(sed -n 's/^#define QVT_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/qvt/version.h")
[ -n "$version" ] || { echo "release: no version in $build/generated/qvt/version.h" >&2; exit 1; }
name=qvt-$version
stage=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$stage/licenses" dist

# The linker strips them (the release preset's -s): strip(1) would stamp the PE header with
# the time.
cp "$build/bin/QVT.dll" "$stage/QVT.dll"
if [ $with_report = 1 ]; then
  cp "$build/bin/qvt-report.exe" "$stage/qvt-report.exe"
fi
for binary in "$stage"/*.dll "$stage"/*.exe; do
  [ -e "$binary" ] || continue
  header=$(i686-w64-mingw32-objdump -p "$binary")
  if ! grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970' <<<"$header" ||
     ! grep -qE '^[[:space:]]+symbols stripped$' <<<"$header"; then
    echo "release: $binary carries a time stamp or symbols" >&2
    exit 1
  fi
done
guide_args=()
[ $with_report = 1 ] && guide_args+=(--with-report)
python3 scripts/make-guide.py "${guide_args[@]}" "$version" "$stage/GUIDE.html"

cty=/usr/share/hamradio-files
cp "$cty/cty.dat" "$stage/cty.dat"
cp /usr/share/doc/hamradio-files/copyright "$stage/licenses/cty.dat-copyright.txt"
cp LICENSE "$stage/LICENSE"
cp third_party/chartjs/LICENSE.md "$stage/licenses/Chart.js-LICENSE.md"
# The mingw-w64 runtime (with its thread library) is linked into the programs.
cp /usr/share/doc/mingw-w64-i686-dev/copyright "$stage/licenses/mingw-w64-runtime-copyright.txt"

(cd "$stage" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | sort |
   xargs sha256sum > SHA256SUMS)

zip=dist/$name.zip
python3 scripts/make-zip.py "$zip" "$name" "$stage"
size=$(stat -c %s "$zip")
sum=$(sha256sum "$zip" | cut -d' ' -f1)
echo "zip:     $root/$zip"
echo "size:    $size bytes"
echo "sha256:  $sum"

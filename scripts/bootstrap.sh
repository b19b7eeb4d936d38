#!/usr/bin/env bash
# Installs what a fresh Debian (bookworm) machine lacks, idempotently (as root, or through sudo).
# Idempotent: when everything is present it only checks and returns.
#
# usage: scripts/bootstrap.sh [--main-job]
#   (no option)  everything to build and test both targets: compilers, GoogleTest, Google
#                Benchmark, clang for the sanitizers and the fuzzers, Wine and Xvfb for the
#                Windows tests, Chromium for the browser tier
#   --main-job   only what the main job (scripts/run-sample.sh) uses: CMake, Ninja, g++, the
#                mingw-w64 cross compiler and the country file
set -euo pipefail

main_job_pkgs=(cmake g++ ninja-build g++-mingw-w64-i686 hamradio-files)
test_pkgs=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
           wine wine32 fonts-wine xvfb xauth x11-apps imagemagick python3 chromium)

need_pkgs=("${main_job_pkgs[@]}")
need_i386=0
case ${1:-} in
  --main-job) ;;
  "") need_pkgs+=("${test_pkgs[@]}"); need_i386=1 ;;
  *) echo "usage: scripts/bootstrap.sh [--main-job]" >&2; exit 2 ;;
esac

missing=()
have_i386=0
dpkg --print-foreign-architectures | grep -qx i386 && have_i386=1
for p in "${need_pkgs[@]}"; do
  q=$p
  [ "$p" = wine32 ] && q=wine32:i386
  dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q 'ok installed' || missing+=("$q")
done

if [ ${#missing[@]} -eq 0 ] && { [ $need_i386 = 0 ] || [ $have_i386 = 1 ]; }; then
  exit 0
fi

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
if [ $need_i386 = 1 ] && [ $have_i386 = 0 ]; then
  # Wine's 32-bit half, which runs the 32-bit plug-in.
  $SUDO dpkg --add-architecture i386
fi
echo "bootstrap: installing ${missing[*]}" >&2
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

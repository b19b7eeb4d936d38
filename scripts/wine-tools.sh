# Sourced by the tools that run QVT.dll under Wine outside the tests (scripts/show-windows.sh,
# bench/wine-cycle-time.sh), from the checkout's root: builds the Windows plug-in and host when
# missing, and the native qvt-host that their scripts are written with (scripts/host_script.py;
# unless $QVT_HOST names one), and enters the tools' own Wine prefix (apart from the tests' one,
# so that a tool's wineserver -k never ends a test run).
if [ ! -f build/win32/bin/QVT.dll ] || [ ! -f build/win32/bin/qvt-host.exe ]; then
  [ -f build/win32/build.ninja ] || cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target qvt qvt-host
fi
if [ -z "${QVT_HOST:-}" ] && [ ! -f build/native/bin/qvt-host ]; then
  [ -f build/native/build.ninja ] || cmake --preset native >/dev/null
  cmake --build --preset native --target qvt-host
fi
export QVT_WINEPREFIX=${QVT_WINEPREFIX:-$(pwd)/build/wineprefix-tools}
scripts/wine-prefix.sh
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh

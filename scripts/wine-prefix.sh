#!/usr/bin/env bash
# Makes the private Wine prefix once (about 12 s): no window manager waits, fonts in place.
#
# usage: scripts/wine-prefix.sh [--dpi N]
#   --dpi  the screen scale the prefix's programs see (Wine reads it from
#          HKCU\Control Panel\Desktop LogPixels: 96, 120, 144, 192); default $QVT_DPI or 96.
#          Each scale has a prefix of its own (see scripts/wine-env.sh).
set -euo pipefail
while [ $# -gt 0 ]; do
  case $1 in
    --dpi) export QVT_DPI=$2; shift 2 ;;
    *) echo "wine-prefix: unknown argument $1" >&2; exit 2 ;;
  esac
done
dpi=${QVT_DPI:-}
[ "$dpi" = 96 ] && dpi=
source "$(dirname "$0")/wine-env.sh"
copy_fonts() {
  # Debian's Wine does not find its own fonts.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -u /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}
ready=$WINEPREFIX/.qvt-ready
if [ -f "$ready" ] && [ "$(cat "$ready")" = "dpi=${dpi:-96}" ]; then
  copy_fonts
  exit 0
fi
# A prefix made before it recorded its scale was made at 96 dpi.
if [ -f "$ready" ] && [ ! -s "$ready" ] && [ "${dpi:-96}" = 96 ]; then
  echo "dpi=96" >"$ready"
  copy_fonts
  exit 0
fi
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
echo "wine-prefix: creating $WINEPREFIX${dpi:+ at $dpi dpi}" >&2
wineboot -i >/dev/null 2>&1 || true
# Without a window manager Wine otherwise waits 2 s each time a window hides.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
if [ -n "$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
fi
copy_fonts
wineserver -w
echo "dpi=${dpi:-96}" >"$ready"

# Sourced: the private Wine prefix of this checkout and the quiet Wine settings every run uses.
# QVT_DPI (120, 144, 192) picks the prefix of that screen scale beside it: the prefix's name with
# -dpiN added (scripts/wine-prefix.sh --dpi makes it).
QVT_ROOT=${QVT_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${QVT_WINEPREFIX:-$QVT_ROOT/build/wineprefix}
if [ -n "${QVT_DPI:-}" ] && [ "$QVT_DPI" != 96 ]; then
  WINEPREFIX=$WINEPREFIX-dpi$QVT_DPI
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win32

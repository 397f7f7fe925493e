# Sourced by the scripts that run Windows programs: the cache folder, and Wine's 64-bit loader
# with the project's own prefix in it, quiet.
cache=${SAVE_EDITOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/save-editor-windows}
export WINEPREFIX=$cache/wine
export WINEDEBUG=-all
# Debian puts the 64-bit loader in Wine's library folder, not on the PATH.
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64

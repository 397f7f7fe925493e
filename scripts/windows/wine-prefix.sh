#!/usr/bin/env bash
# Makes, once, the 64-bit Wine prefix the Windows program is tested in, under the cache
# folder: Windows 10 (Qt 6 needs it), Wine's Tahoma and Marlett where Wine looks for them, and
# WenQuanYi Micro Hei linked behind Tahoma so that Wine's own dialogs and title bars show
# Chinese. Windows close at once without a window manager when Wine does not wait for one.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

stamp=$WINEPREFIX/.save-editor-prefix
[ -f "$stamp" ] && exit 0

echo "[wine] making the prefix $WINEPREFIX"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wine() { timeout 300 "$WINELOADER" "$@"; }
wine wineboot -i
wine winecfg -v win10
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
  /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for font in Tahoma 'Tahoma Bold'; do
  wine reg add "$link" /v "$font" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
done
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
timeout 300 "$WINESERVER" -w
touch "$stamp"

#!/usr/bin/env bash
# The edit road of the Windows program as a player takes it, under Wine on a virtual screen,
# driven by xdotool: unpack the zip into a folder with a Chinese name, let make_demo_game.exe
# write a demo game, start save-editor.exe, open the demo save through the menu and the open
# dialog, pick 武龙, change his level through 菜单 → 修改属性, type the money, press 修改, close the
# message and the window. The save must then hold exactly the intended bytes, with a backup of
# the original beside it.
# The second road puts the game under Program Files, with a VirtualStore copy of the save as
# Windows leaves it for an old game: the editor must offer the copy, and write the copy.
# The third road takes the party table: 菜单 → 队伍一览, level 60 typed into three characters'
# 等级 at once (Shift+Down, Ctrl+Return), 补满 on their 体力 from the context menu, 修改 in the
# table: exactly those bytes change, after one backup.
#
# Usage: edit-road.sh <save-editor zip> <make_demo_game.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${EDIT_ROAD_SCREEN:-}" ]; then
  export EDIT_ROAD_SCREEN=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
source "$here/wine-env.sh"
# UTF-8 window titles, and Wine's own file names as the test writes them.
export LANG=C.UTF-8
# Ends the Wine session, if one is still running. Wine's server leaves by itself a few seconds
# after its last program, and "wineserver -k" then finds nothing and fails: nothing to stop is
# no failure of the roads.
end_wine_session() { "$WINESERVER" -k 2>/dev/null || true; }
# A Wine session left from before (started without this screen) would put the program's
# windows where xdotool cannot see them: the roads start a session of their own.
end_wine_session

zip=$(realpath "$1")
demo_tool=$(realpath "$2")
drive_c=$WINEPREFIX/drive_c

say() { printf '[edit road] %s\n' "$*"; }
# On standard error, so that a failure inside $(...) is seen too, not taken as the value.
fail() {
  say "FAILED: $*" >&2
  import -window root "$drive_c/edit-road-failure.png" 2>/dev/null &&
    say "screen: $drive_c/edit-road-failure.png" >&2
  exit 1
}

# xdotool, tried again when a window it asks about vanished meanwhile (a closing menu, say).
xdo() {
  for _ in 1 2 3 4 5; do
    xdotool "$@" 2>/dev/null && return
    sleep 0.2
  done
  fail "xdotool $*"
}

# The program's windows (main window, menus, dialogs, message boxes), one id a line.
windows() {
  local ids
  for _ in 1 2 3 4 5; do
    if ids=$(xdotool search --onlyvisible --class 'save-editor.exe' 2>/dev/null); then
      printf '%s\n' "$ids" | sort
      return
    fi
    sleep 0.1
  done
}

# Waits, up to half a minute, until a window of the program appears that is not among $1 (ids,
# one a line); prints its id.
new_window() {
  local before=$1 what=$2
  for _ in $(seq 300); do
    local id
    id=$(comm -13 <(printf '%s\n' "$before") <(windows) | tail -n 1)
    if [ -n "$id" ]; then
      sleep 0.3
      printf '%s\n' "$id"
      return
    fi
    sleep 0.1
  done
  fail "no $what appeared"
}

# Clicks at x, y within a window (its top-left corner, Wine's frame included).
click() { xdo mousemove --sync --window "$1" "$2" "$3" click 1; }
# Keystrokes go to the window under the pointer.
point_at() { xdo mousemove --sync --window "$1" 20 60; }

# Window coordinates of the main window's controls: Wine draws a frame of 4 pixels with a
# 19-pixel title bar, then comes the menu bar.
frame_x=4
client_y=$((23 + 20))
at() { printf '%s %s' $((frame_x + $1)) $((client_y + $2)); }

# Opens 菜单 of the main window $1 and chooses the command whose underlined key is $2, so
# that neither the number of commands nor the font's height moves the choice. Prints the
# program's windows as they were before the command, for new_window.
menu_command() {
  local main=$1 key=$2 before menu
  before=$(windows)
  click "$main" $((frame_x + 20)) 33
  menu=$(new_window "$before" "menu")
  before=$(windows)
  point_at "$menu"
  xdo key "$key"
  printf '%s\n' "$before"
}

# One road: opens $1 (a Windows path), answers a VirtualStore question with Enter when $2 is
# "question", picks 武龙, stages level $4 and writes it with money $3.
road() {
  local save=$1 expect_question=$2 money=$3 level=$4
  local program="$program_folder/save-editor.exe"
  say "starting $program"
  # Bounded, so that a window that never closes fails the road instead of hanging it.
  timeout --kill-after=10 180 "$WINELOADER" "$program" &
  local pid=$!
  local main
  main=$(new_window "" "main window")

  # 菜单 → 打开存档
  local before
  before=$(windows)
  click "$main" $((frame_x + 20)) 33
  local menu
  menu=$(new_window "$before" "menu")
  before=$(windows)
  click "$menu" 30 12
  local dialog
  dialog=$(new_window "$before" "open dialog")
  # The system's open dialog, Wine's own here: its file name box has the focus and takes a
  # whole path, which Return opens whatever folder the dialog shows.
  point_at "$dialog"
  xdo key --clearmodifiers ctrl+a
  xdo type --delay 20 "$save"
  before=$(windows)
  xdo key Return
  if [ "$expect_question" = question ]; then
    local question
    question=$(new_window "$before" "VirtualStore question")
    point_at "$question"
    xdo key Return
  fi
  sleep 1

  # 人物: open the list, 武龙 is its first entry.
  before=$(windows)
  click "$main" $(at 110 27)
  local list
  list=$(new_window "$before" "character list")
  click "$list" 30 8
  sleep 0.5

  # 菜单 → 修改属性 by its key. In the dialog the nickname has the focus; Tab goes on to the
  # level.
  before=$(menu_command "$main" e)
  local attributes
  attributes=$(new_window "$before" "attribute dialog")
  point_at "$attributes"
  xdo key Tab
  xdo key --clearmodifiers ctrl+a
  xdo type --delay 20 "$level"
  xdo key Return
  sleep 0.5

  # 金钱, then 修改
  click "$main" $(at 110 145)
  xdo key --clearmodifiers ctrl+a
  xdo type --delay 20 "$money"
  before=$(windows)
  click "$main" $(at 213 22)
  local message
  message=$(new_window "$before" "message box")
  point_at "$message"
  xdo key Return
  sleep 0.5
  point_at "$main"
  xdo key Escape
  wait "$pid" || fail "save-editor.exe ended with $?"
}

# The third road: opens $1 (a Windows path), and in the party table sets the level of the first
# three characters of the list to 60 and fills up their strength, then writes with its 修改.
party_road() {
  local save=$1
  local program="$program_folder/save-editor.exe"
  say "starting $program"
  timeout --kill-after=10 180 "$WINELOADER" "$program" "$save" &
  local pid=$!
  local main
  main=$(new_window "" "main window")
  sleep 1

  # 菜单 → 队伍一览 by its key.
  local before
  before=$(menu_command "$main" p)
  local table
  table=$(new_window "$before" "party table")
  point_at "$table"
  # The current cell starts on 武龙's 诨名: 等级 of 武龙, 史进 and 朱武 take 60 at once.
  xdo key Right shift+Down shift+Down
  xdo type --delay 20 60
  xdo key --clearmodifiers ctrl+Return
  sleep 0.3
  # Their 体力, and 补满 from the context menu (设为…, 设为最大值, 补满, 撤销).
  xdo key Right Right Right Up Up shift+Down shift+Down
  before=$(windows)
  xdo key Menu
  local menu menu_height
  menu=$(new_window "$before" "context menu")
  menu_height=$(xdo getwindowgeometry --shell "$menu" | sed -n 's/^HEIGHT=//p')
  click "$menu" 30 $((menu_height * 5 / 8))
  sleep 0.3
  # Tab leaves the table for its 修改.
  point_at "$table"
  xdo key Tab
  before=$(windows)
  xdo key Return
  local message
  message=$(new_window "$before" "message box")
  point_at "$message"
  xdo key Return
  sleep 0.5
  point_at "$table"
  xdo key Escape
  sleep 0.5
  point_at "$main"
  xdo key Escape
  wait "$pid" || fail "save-editor.exe ended with $?"
}

# check_save SAVE ORIGINAL EDIT [ARG...]: SAVE holds ORIGINAL with only the changes that the
# named edit makes, and its folder holds one backup equal to ORIGINAL. The edits:
#   money-and-level MONEY LEVEL  the money and 武龙's level (byte 20 of his record, which begins
#                                with his name in Big5)
#   party                        the level of the first three characters of the list set to 60,
#                                and the strength before the slash (bytes 24-25) of each set to
#                                the one after it (26-27)
check_save() {
  python3 - "$@" <<'EOF'
import glob, struct, sys
save, original, edit = sys.argv[1], sys.argv[2], sys.argv[3]
expected = bytearray(open(original, "rb").read())

def record_of(name):
    record = expected.find(name.encode("big5"))
    if record < 0:
        sys.exit(f"{original}: no record of {name}")
    return record

if edit == "money-and-level":
    expected[27:31] = struct.pack("<i", int(sys.argv[4]))
    expected[record_of("武龍") + 20] = int(sys.argv[5])
elif edit == "party":
    for name in ("武龍", "史進", "朱武"):
        record = record_of(name)
        expected[record + 20] = 60
        expected[record + 24:record + 26] = expected[record + 26:record + 28]
else:
    sys.exit(f"no edit named {edit}")
actual = open(save, "rb").read()
if actual != expected:
    diff = [i for i in range(max(len(actual), len(expected)))
            if i >= min(len(actual), len(expected)) or actual[i] != expected[i]]
    sys.exit(f"{save}: {len(diff)} bytes differ from the intended ones, first at {diff[0]}")
backups = glob.glob(save + ".*.bak")
if len(backups) != 1 or open(backups[0], "rb").read() != open(original, "rb").read():
    sys.exit(f"{save}: expected one backup equal to the original, found {backups}")
print(f"[edit road] {save}: exactly the intended bytes, one backup of the original")
EOF
}

# The program in a folder named in Chinese: it must find its tables there.
program_folder=$drive_c/存档修改器
rm -rf "$program_folder" "$drive_c/demo-game" "$drive_c/Program Files (x86)/demo-game"
mkdir -p "$program_folder"
cmake -E chdir "$program_folder" cmake -E tar xf "$zip"
program_folder=$(echo "$program_folder"/save-editor-*-windows-x64)
[ -f "$program_folder/save-editor.exe" ] || fail "no save-editor.exe in $zip"

say "road 1: the demo game in C:\\demo-game"
timeout 120 "$WINELOADER" "$demo_tool" 'C:\demo-game' >/dev/null
cp "$drive_c/demo-game/Save/save1.sav" "$drive_c/original.sav"
road 'C:\demo-game\Save\save1.sav' none 4321 99
check_save "$drive_c/demo-game/Save/save1.sav" "$drive_c/original.sav" money-and-level 4321 99

say "road 2: the game under Program Files, its save in the VirtualStore"
game='Program Files (x86)/demo-game'
timeout 120 "$WINELOADER" "$demo_tool" "C:\\$game" >/dev/null
store=$drive_c/users/$(id -un)/AppData/Local/VirtualStore/$game/Save
rm -rf "$store"
mkdir -p "$store"
cp "$drive_c/$game/Save/save1.sav" "$store/save1.sav"
cp "$store/save1.sav" "$drive_c/original.sav"
road "C:\\${game//\//\\}\\Save\\save1.sav" question 8765 77
check_save "$store/save1.sav" "$drive_c/original.sav" money-and-level 8765 77
cmp -s "$drive_c/$game/Save/save1.sav" "$drive_c/original.sav" ||
  fail "the original under Program Files was changed"
say "the original under Program Files is untouched"
say "road 3: the party table, on a fresh demo game"
rm -rf "$drive_c/demo-game"
timeout 120 "$WINELOADER" "$demo_tool" 'C:\demo-game' >/dev/null
cp "$drive_c/demo-game/Save/save1.sav" "$drive_c/original.sav"
party_road 'C:\demo-game\Save\save1.sav'
check_save "$drive_c/demo-game/Save/save1.sav" "$drive_c/original.sav" party
end_wine_session
say "3 passed, 0 failed"

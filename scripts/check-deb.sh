#!/usr/bin/env bash
# Checks the Debian package as a player's system takes it: lintian finds no error; the desktop
# entry and the AppStream file pass their validators; apt can install it here (simulated); a
# save is of the MIME type the package adds, which the desktop entry opens, and other .sav
# files are not. Then the program
# itself, unpacked from the package into a temporary root, starts on Qt's offscreen platform
# with a demo save named on its command line and opens it: once the open has succeeded the
# window watches the save for the game's writes, which the kernel lists for the process.
#
# Usage: check-deb.sh <package.deb> <make_demo_game>
set -euo pipefail
deb=$(realpath "$1")
demo_tool=$(realpath "$2")
work=$(mktemp -d)
program_pid=
finish() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

say() { printf '[deb check] %s\n' "$*"; }
fail() {
  say "FAILED: $*"
  exit 1
}

mime_type=application/x-qingyaqunxiaji-save
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/save-editor.desktop

say "lintian $(basename "$deb")"
lintian --fail-on error "$deb" || fail "lintian reports errors"

say "desktop entry and AppStream file"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry opens no $mime_type"

say "apt-get install --simulate"
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log"
  fail "apt cannot install the package"
}
grep '^Inst save-editor ' "$work/apt.log"

"$demo_tool" "$work/game" >/dev/null
save=$work/game/Save/save1.sav

# The package's MIME type claims the game's own save names and nothing else: a .sav file of
# another name is not the game's, and one that the statistics format's signature starts keeps
# that format's type.
say "MIME types of .sav files"
export XDG_DATA_DIRS=$root/usr/share:/usr/share
update-mime-database "$root/usr/share/mime"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
expect_type() {
  local file=$1 expected=$2 type
  type=$(type_of "$file")
  [ "$type" = "$expected" ] || fail "$file is of type '$type', not $expected"
  say "$(basename "$file"): $type"
}
expect_type "$save" "$mime_type"
head -c 4096 /dev/urandom >"$work/notes.sav"
notes_type=$(type_of "$work/notes.sav")
[ -n "$notes_type" ] && [ "$notes_type" != "$mime_type" ] ||
  fail "notes.sav (random bytes) is of type '$notes_type'"
say "notes.sav: $notes_type"
{ printf '$FL2'; head -c 4092 /dev/urandom; } >"$work/data.sav"
expect_type "$work/data.sav" application/x-spss-sav

# The save's inode among those the process watches (inotify's fdinfo lines: "inotify wd:1
# ino:<inode in hex> ...").
watches_save() {
  local inode fd
  inode=$(printf 'ino:%x ' "$(stat -c %i "$save")")
  for fd in /proc/"$program_pid"/fd/*; do
    [ "$(readlink "$fd")" = "anon_inode:inotify" ] || continue
    grep -q "$inode" /proc/"$program_pid"/fdinfo/"${fd##*/}" && return 0
  done
  return 1
}

say "$root/usr/bin/save-editor $save (offscreen)"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/save-editor" "$save" >"$work/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || {
    cat "$work/program.log"
    fail "the program ended"
  }
  if watches_save; then
    say "the window opened the save and watches it"
    if [ -s "$work/program.log" ]; then
      say "the program said:"
      cat "$work/program.log"
    fi
    exit 0
  fi
  sleep 0.2
done
cat "$work/program.log"
fail "the window did not open the save within 20 s"

#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix (wine-prefix.sh makes it), with its
# output's line ends as on Linux, so that CTest and GoogleTest's test discovery read it alike.
#
# Now and then Wine itself fails to start a program: it ends with an error before the program
# has written anything. Only that is tried again, up to three times in all; a program that ran
# and failed fails at once, with its output.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  status=0
  "$WINELOADER" "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -eq 3 ]; then
    break
  fi
  printf 'wine-run: Wine ended with %s before %s wrote anything; starting it again\n' \
    "$status" "$1" >&2
done
tr -d '\r' <"$out"
tr -d '\r' <"$err" >&2
exit "$status"

#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix (wine-prefix.sh makes it), with its
# output's line ends as on Linux, so that CTest and GoogleTest's test discovery read it alike.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
"$WINELOADER" "$@" | tr -d '\r'

#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for the given number of seconds each, starting from
# its seed corpus, and fails when any target finds a crash or a sanitizer report.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build-fuzz/fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fuzz build without targets fuzzed nothing: that is a failure, not a pass.
targets=$(find "$bin" -type f -executable -name 'fuzz_*' 2>/dev/null | sort)
if [ -z "$targets" ]; then
  echo "no fuzz targets in $bin" >&2
  exit 1
fi

status=0
for target in $targets; do
  name=$(basename "$target")
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  echo "== $name (${seconds}s)"
  if ! "$target" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/$name-" >"$work/$name.log" 2>&1; then
    status=1
    tail -n 40 "$work/$name.log"
    mkdir -p "$root/build-fuzz/findings"
    cp "$work/$name-"* "$root/build-fuzz/findings/" 2>/dev/null || true
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' "$work/$name.log" | tail -n 3
done
exit $status

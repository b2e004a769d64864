#!/usr/bin/env bash
# Opening figures: `zabu info` (opens the file and every track) and `zabu render` (holds every
# track open while mixing) on files of 8 to 1,024 short tracks, and of 64 tracks with many unused
# entries, 60,000 (under the entry limit) and 100,000 (refused). ZABU_TOOL picks another zabu.
set -euo pipefail
build=${ZABU_BUILD:?}
zabu=${ZABU_TOOL:-$build/tools/zabu}
bench=$build/bench/bench_open
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # label tracks unused
  "$bench" make "$work/f.zabu" "$2" "$3"
  "$bench" measure "$1 open" "$zabu" info "$work/f.zabu"
  "$bench" measure "$1 render" "$zabu" render "$work/f.zabu" -o "$work/out.wav"
}
for n in 8 64 256 1024; do
  run "$n tracks" "$n" 0
done
run "64 tracks + 60000 unused entries" 64 60000
run "64 tracks + 100000 unused entries" 64 100000

#!/usr/bin/env bash
# "Export this mix…" through the real window, per format, for the demo song and for 8 stems x
# 180 s (FLAC): the time an export takes, beside "zabu render" of the same file and format
# (medians of three), and
# the longest GUI stall while it runs (target: under 50 ms). Figures vary 10-30% between runs on
# shared machines.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=${ZABU_BUILD:?}
zabu="$build/tools/zabu"
tracks=${BENCH_TRACKS:-8}
seconds=${BENCH_SECONDS:-180}
data="$build/bench-data/export-${tracks}x${seconds}"
mkdir -p "$data"

for i in $(seq 1 "$tracks"); do bench_stem "$data/stem$i.flac" "$i" "$seconds"; done
long="$data/song.zabu"
if [ ! -s "$long" ]; then
  args=()
  for i in $(seq 1 "$tracks"); do args+=(--track "T$i=$data/stem$i.flac" --level "T$i=-90"); done
  "$zabu" pack -o "$long" --title "Bench ${tracks}x${seconds}" "${args[@]}" >/dev/null
fi

bench() { # label, song
  PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fakesink SDL_AUDIODRIVER=dummy \
    QT_QPA_PLATFORM=offscreen "$build/bench/export/bench_export" "$2" "$data" "$1" |
    grep -E '^(export|message|warning)'
  for opts in "16bit.wav:--bits 16" "float.wav:--float" "flac:" "ogg:"; do
    name=${opts%%:*}
    times=()
    for _ in 1 2 3; do
      start=$(date +%s.%N)
      # shellcheck disable=SC2086
      "$zabu" render "$2" ${opts#*:} -o "$data/render-$1.$name" >/dev/null
      times+=("$(python3 -c "print($(date +%s.%N) - $start)")")
    done
    joined=$(IFS=,; echo "${times[*]}")
    python3 -c "import statistics; print(f'zabu render $1 $name: {statistics.median([$joined]):.2f} s')"
  done
}
bench demo "$build/demo/demo.zabu"
bench "${tracks}x${seconds}" "$long"

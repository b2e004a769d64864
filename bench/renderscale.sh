#!/usr/bin/env bash
# zabu render by track count: 8, 32 and 64 FLAC tracks and 64 WAV tracks of BENCH_SECONDS (120)
# each, on one thread and on the default count; wall and CPU (user+system) seconds are medians
# of BENCH_RUNS runs (3), the speed-up is the one-thread wall over the default's, the CPU
# ratio the default's CPU over the one-thread CPU. Both renders must match to the bit.
# BENCH_SONGS picks songs as FORMAT:TRACKS, e.g. "flac:64".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=${ZABU_BUILD:?}
zabu="$build/tools/zabu"
seconds=${BENCH_SECONDS:-120}
runs=${BENCH_RUNS:-3}
data="$build/bench-data/renderscale-${seconds}"
mkdir -p "$data"

# Eight stems of different tones and noise, repeated over the tracks of the larger songs.
for fmt in wav flac; do
  for i in $(seq 1 8); do bench_stem "$data/stem$i.$fmt" "$i" "$seconds"; done
done

songs=(${BENCH_SONGS:-flac:8 flac:32 flac:64 wav:64})
for song in "${songs[@]}"; do
  fmt=${song%%:*}
  count=${song##*:}
  file="$data/song-$fmt-$count.zabu"
  if [ ! -s "$file" ]; then
    args=()
    for i in $(seq 1 "$count"); do args+=(--track "T$i=$data/stem$(((i - 1) % 8 + 1)).$fmt" --level "T$i=-180"); done
    "$zabu" pack -o "$file" "${args[@]}" >/dev/null
  fi
  label="$fmt $count tracks"
  bench_measure "$zabu" render "$file" --bits 16 --threads 1 -o "$data/out1.wav"
  cpu1=$cpu wall1=$wall
  bench_measure "$zabu" render "$file" --bits 16 -o "$data/outn.wav"
  echo "$label 1 thread wall: $wall1 s"
  echo "$label 1 thread cpu: $cpu1 s"
  echo "$label default threads wall: $wall s"
  echo "$label default threads cpu: $cpu s"
  echo "$label speed-up: $(python3 -c "print(f'{$wall1 / $wall:.2f}')") x"
  echo "$label cpu ratio: $(python3 -c "print(f'{$cpu / $cpu1:.2f}')") x"
  cmp -s "$data/out1.wav" "$data/outn.wav" && same=yes || same=no
  echo "$label same output on both: $same"
  rm -f "$data/out1.wav" "$data/outn.wav"
done
echo "runs per figure: $runs (medians), $seconds s per track, cores: $(nproc)"

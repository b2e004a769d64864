#!/usr/bin/env bash
# zabu render against sox -m on the same 8 stems x 180 s with the same gains, per format
# (WAV, FLAC, Ogg Vorbis), with the engine's decode-only time for reference. CPU seconds are
# user+system of the whole process, medians of BENCH_RUNS runs (3); single runs vary 10-30% on
# shared machines.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=${ZABU_BUILD:?}
zabu="$build/tools/zabu"
decode="$build/bench/bench_decode"
tracks=${BENCH_TRACKS:-8}
seconds=${BENCH_SECONDS:-180}
data="$build/bench-data/render-${tracks}x${seconds}"
mkdir -p "$data"

# Stems: a different chord tone and noise colour per track; made once and kept.
for fmt in wav flac ogg; do
  for i in $(seq 1 "$tracks"); do bench_stem "$data/stem$i.$fmt" "$i" "$seconds"; done
done

# Each track at -9.0 dB (-90 tenths), so that sox gets -v 10^(-90/200).
level=-90
gain=$(python3 -c "print(10 ** ($level / 200))")
runs=${BENCH_RUNS:-3}
measure() { # label, command...: prints the medians of $runs runs: "label cpu: s", wall, peak MB
  local label=$1; shift
  bench_measure "$@"
  echo "$label cpu: $cpu s"
  echo "$label wall: $wall s"
  echo "$label peak memory: $rss MB"
}
for fmt in wav flac ogg; do
  song="$data/song-$fmt.zabu"
  if [ ! -s "$song" ]; then
    args=()
    for i in $(seq 1 "$tracks"); do args+=(--track "T$i=$data/stem$i.$fmt" --level "T$i=$level"); done
    "$zabu" pack -o "$song" "${args[@]}" >/dev/null
  fi
  soxargs=()
  for i in $(seq 1 "$tracks"); do soxargs+=(-v "$gain" "$data/stem$i.$fmt"); done
  measure "$fmt decode-only" "$decode" "$song"
  decodecpu=$cpu
  measure "$fmt zabu render" "$zabu" render "$song" --bits 16 -o "$data/out-zabu.wav"
  rendercpu=$cpu
  measure "$fmt zabu render 1 thread" "$zabu" render "$song" --bits 16 --threads 1 -o "$data/out-zabu1.wav"
  echo "$fmt zabu render cpu / decode-only: $(python3 -c "print(f'{$rendercpu / $decodecpu:.2f}')") (1 thread: $(python3 -c "print(f'{$cpu / $decodecpu:.2f}')"))"
  measure "$fmt sox -m" sox -q -m "${soxargs[@]}" -b 16 "$data/out-sox.wav"
  # Both mixes should be the same signal: the difference must be near the 16-bit floor.
  diff=$(sox -q -m -v 1 "$data/out-zabu.wav" -v -1 "$data/out-sox.wav" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')
  echo "$fmt zabu minus sox rms: $diff dBFS"
  rm -f "$data/out-zabu.wav" "$data/out-zabu1.wav" "$data/out-sox.wav"
done
# Peak memory by track count, on 10 s stems: it must not grow with the song's length and
# should grow little with its track count.
mem="$build/bench-data/render-memory"
mkdir -p "$mem"
for i in $(seq 1 8); do
  [ -s "$mem/stem$i.flac" ] ||
    sox -q -n -r 44100 -c 2 -b 16 "$mem/stem$i.flac" synth 10 sine $((110 * i + 30)) pinknoise vol 0.2
done
for count in 8 32 64; do
  song="$mem/song-$count.zabu"
  if [ ! -s "$song" ]; then
    args=()
    for i in $(seq 1 "$count"); do args+=(--track "T$i=$mem/stem$(((i - 1) % 8 + 1)).flac" --level "T$i=-180"); done
    "$zabu" pack -o "$song" "${args[@]}" >/dev/null
  fi
  /usr/bin/time -o "$mem/time.txt" -f "%M" "$zabu" render "$song" --bits 16 -o "$mem/out.wav" >/dev/null
  echo "flac zabu render $count tracks peak memory: $(python3 -c "print(f'{$(cat "$mem/time.txt") / 1024:.1f}')") MB"
  rm -f "$mem/out.wav"
done
echo "runs per figure: $runs (medians)"
echo "cores: $(nproc) (compressed tracks decode on one thread per physical core, at most one per track; songs of uncompressed tracks on one)"

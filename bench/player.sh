#!/usr/bin/env bash
# Real-time playback figures: open time of a 16-track, 5-minute file; CPU per second of audio for
# 4, 16 and 64 tracks; peak memory while playing 16 tracks; level-change latency; the cost of the
# level meters (the mixer's block time with and without track peaks; process CPU with a window of
# meters shown and fed, and hidden, in alternating stretches of one playback).
set -euo pipefail
build=${ZABU_BUILD:?}
zabu=$build/tools/zabu
bench=$build/bench/bench_player
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stems: FLAC, 16-bit, stereo, a chord of tones with a little noise (as compressible as music).
stems() { # count seconds prefix
  local args=()
  for i in $(seq 1 "$1"); do
    f=$work/$3-$i.flac
    sox -n -r 44100 -c 2 -b 16 "$f" synth "$2" sine $((110 + 37 * i)) sine $((220 + 53 * i)) \
      whitenoise vol 0.05 2>/dev/null
    args+=(--track "t$i=$f")
  done
  "$zabu" pack -o "$work/$3.zabu" --title "$3" "${args[@]}" >/dev/null
}

stems 16 300 long
stems 4 30 t4
stems 16 30 t16
stems 64 30 t64
stems 128 30 t128

# Constant tracks (0.25 and 0.125, float WAV) to read level changes from the output.
"$bench" constant "$work/a.wav" 0.25 5
"$bench" constant "$work/b.wav" 0.125 5
"$zabu" pack -o "$work/dc.zabu" --track "A=$work/a.wav" --track "B=$work/b.wav" >/dev/null

echo "## 16 tracks x 5 min, FLAC (dummy driver)"
SDL_AUDIODRIVER=dummy "$bench" open "$work/long.zabu"
echo "## playing 20 s of each (dummy driver, real time)"
for n in 4 16 64; do
  SDL_AUDIODRIVER=dummy "$bench" cpu "$work/t$n.zabu" 20 "$n tracks"
done
echo "## level changes (disk driver, real time)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" "$bench" latency "$work/dc.zabu" "$work/out.raw" 2>/dev/null
echo "## level meters: the mixer alone (512-frame blocks, in memory)"
for n in 16 128; do
  "$bench" mixpeaks "$n" 512
done
echo "## level meters: playing 24 s of each, meters shown, peaks only read, neither, by turns"
for n in 64 128; do
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/bench/meters/bench_meters" \
    "$work/t$n.zabu" 24 "$n tracks" 2>/dev/null
done

#!/usr/bin/env bash
# Adding 1,000 short files of four kinds to the playlist through the real window, and restoring
# a 1,000-row playlist at start, beside a bare TagLib read of the same files in the same run.
# Figures vary 10-30% between runs on shared machines.
set -euo pipefail
build=${ZABU_BUILD:?}
count=${BENCH_FILES:-1000}
data="$build/bench-data/playlist-$count"
mkdir -p "$data/seed"
kinds=(ogg mp3 flac wav)
for kind in "${kinds[@]}"; do
  seed="$data/seed/tone.$kind"
  [ -s "$seed" ] && continue
  sox -q -n --comment "" --add-comment "TITLE=Tone $kind" --add-comment "ARTIST=Bench" \
    -r 44100 -c 2 "$seed" synth 3 sine 440 2>/dev/null ||
    sox -q -n -r 44100 -c 2 "$seed" synth 3 sine 440
done
files="$data/files"
if [ "$(ls "$files" 2>/dev/null | wc -l)" -ne "$count" ]; then
  rm -rf "$files"
  mkdir -p "$files"
  for i in $(seq 1 "$count"); do
    kind=${kinds[$((i % ${#kinds[@]}))]}
    cp "$data/seed/tone.$kind" "$files/$(printf 'song%04d' "$i").$kind"
  done
fi
PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fakesink QT_QPA_PLATFORM=offscreen \
  "$build/bench/playlist/bench_playlist" "$files"

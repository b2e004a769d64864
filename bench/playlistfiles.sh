#!/usr/bin/env bash
# Playlist files of 100,000 entries (M3U8, PLS, XSPF): read alone, and opened through the real
# window. Figures vary 10-30% between runs on shared machines.
set -euo pipefail
build=${ZABU_BUILD:?}
data="$build/bench-data/playlistfiles"
mkdir -p "$data"
tone="$data/tone.ogg"
[ -s "$tone" ] || sox -q -n --comment "" --add-comment "TITLE=Tone" -r 44100 -c 2 "$tone" synth 3 sine 440
PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fakesink QT_QPA_PLATFORM=offscreen \
  "$build/bench/playlistfiles/bench_playlistfiles" "$tone"

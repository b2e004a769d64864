#!/usr/bin/env bash
# Stem files: a master and 4 AAC stems of 3 minutes. zabu render of the stem sum (every stem
# decoded) against ffmpeg decoding the same five streams to nothing (CPU ratio), zabu render
# --master, the time to open the file and to hear it, and playback CPU per second of audio,
# playing the master (default levels) and the stem sum. CPU seconds are user+system of the
# whole process, medians of BENCH_RUNS runs (3).
set -euo pipefail
build=${ZABU_BUILD:?}
zabu="$build/tools/zabu"
bench="$build/bench/bench_player"
seconds=${BENCH_SECONDS:-180}
data="$build/bench-data/stems-${seconds}"
mkdir -p "$data"
file="$data/song.stem.mp4"
if [ ! -s "$file" ]; then
  inputs=()
  for i in 0 1 2 3 4; do
    inputs+=(-f lavfi -i "sine=f=$((110 + 55 * i)):d=$seconds,aformat=channel_layouts=stereo")
  done
  ffmpeg -v error -y "${inputs[@]}" -map 0 -map 1 -map 2 -map 3 -map 4 -c:a aac -b:a 256k \
    "$data/plain.mp4"
  "$(dirname "$0")/add-stem-box.py" "$data/plain.mp4" "$file" \
    '{"stems":[{"name":"Drums"},{"name":"Bass"},{"name":"Other"},{"name":"Vocals"}]}'
fi
runs=${BENCH_RUNS:-3}
cpu() { # command...: the median CPU seconds of $runs runs
  local times="$data/time.txt"
  rm -f "$times"
  for _ in $(seq 1 "$runs"); do /usr/bin/time -a -o "$times" -f "%U %S" "$@" >/dev/null; done
  python3 - "$times" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
print(f"{statistics.median(float(u) + float(s) for u, s in rows):.2f}")
PY
}
echo "## 4 AAC stems and a master x $seconds s"
stems=$(cpu "$zabu" render "$file" --level Drums=-30 -o "$data/out.wav")
master=$(cpu "$zabu" render "$file" --master -o "$data/master.wav")
ffmpeg=$(cpu ffmpeg -v error -i "$file" -map 0:a -f null -)
echo "zabu render stem sum cpu: $stems s"
echo "zabu render --master cpu: $master s"
echo "ffmpeg decode of the five streams cpu: $ffmpeg s"
echo "render cpu / ffmpeg decode cpu: $(python3 -c "print(f'{$stems / $ffmpeg:.2f}')") x"
SDL_AUDIODRIVER=dummy "$bench" open "$file"
SDL_AUDIODRIVER=dummy "$bench" cpu "$file" 20 "playback (5 streams decoded)"

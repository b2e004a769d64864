#!/usr/bin/env bash
# Tempo and pitch: playback CPU of 16 and 64 tracks at 80 % and -2 semitones against 100 % and
# 0 (with the cost of decoding one stereo track beside it, from the 16- and 64-track runs), how
# soon a tempo change is heard, and a render with tempo and pitch against one without.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=${ZABU_BUILD:?}
zabu=$build/tools/zabu
bench=$build/bench/bench_practice
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seconds=${BENCH_SECONDS:-20}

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
stems 16 30 t16
stems 64 30 t64

echo "## playing ${seconds} s of each (dummy driver, real time), plain and stretched by turns"
declare -A cost
for n in 16 64; do
  for run in 1 2; do
    for setting in "1 0 100 %, 0" "0.8 -2 80 %, -2 semitones"; do
      read -r tempo pitch label <<<"$setting"
      line=$(SDL_AUDIODRIVER=dummy "$bench" cpu "$work/t$n.zabu" "$seconds" "$tempo" "$pitch" \
        "$n tracks, $label (run $run)")
      echo "$line"
      value=$(echo "$line" | grep "CPU per second" | awk -F': ' '{print $2}' | awk '{print $1}')
      cost[$n,$tempo,$run]=$value
    done
  done
done
python3 - "${cost[16,1,1]}" "${cost[16,1,2]}" "${cost[16,0.8,1]}" "${cost[16,0.8,2]}" \
  "${cost[64,1,1]}" "${cost[64,1,2]}" "${cost[64,0.8,1]}" "${cost[64,0.8,2]}" <<'PY'
import sys
v = [float(x) for x in sys.argv[1:]]
p16, s16, p64, s64 = (v[0] + v[1]) / 2, (v[2] + v[3]) / 2, (v[4] + v[5]) / 2, (v[6] + v[7]) / 2
track = (p64 - p16) / 48
print(f"16 tracks, the stretch adds: {s16 - p16:.2f} % of one core")
print(f"64 tracks, the stretch adds: {s64 - p64:.2f} % of one core")
print(f"decoding and mixing one stereo track: {track:.2f} % of one core")
print(f"the stretch / one stereo track: {((s16 - p16 + s64 - p64) / 2) / track:.1f} x")
PY

echo "## a tempo change heard (100 % to 80 % with -2 semitones; a real device adds its buffer)"
"$bench" glide 256
"$bench" glide 1024

echo "## render, 16 tracks x 30 s, 16-bit WAV"
runs=${BENCH_RUNS:-3}
bench_measure "$zabu" render "$work/t16.zabu" --bits 16 -o "$work/plain.wav"
echo "render plain cpu: $cpu s"
echo "render plain wall: $wall s"
plain=$cpu
bench_measure "$zabu" render "$work/t16.zabu" --bits 16 --tempo 0.8 --pitch -2 -o "$work/slow.wav"
echo "render 80 %, -2 semitones cpu: $cpu s"
echo "render 80 %, -2 semitones wall: $wall s"
echo "render stretched / plain cpu: $(python3 -c "print(f'{$cpu / $plain:.2f}')")"
echo "runs per render figure: $runs (medians)"

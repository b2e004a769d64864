#!/usr/bin/env bash
# Soak: 1,000 loads (SOAK_LOADS) alternating a multitrack and an ordinary file through the real
# window, with seeks, volume and level changes and mix switches between them; resident memory
# after the first 100 loads and at the end. With an ASan build in ZABU_ASAN_BUILD (default
# build-asan beside the build) the same run, shorter (SOAK_ASAN_LOADS), reports LeakSanitizer's
# leaks and how many of them pass through the player's own code. Then the playing figures of
# files of 64 and 128 tracks and of 3 hours. Not run by the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=${ZABU_BUILD:?}
asan=${ZABU_ASAN_BUILD:-$top/build-asan}
loads=${SOAK_LOADS:-1000}
asanLoads=${SOAK_ASAN_LOADS:-200}
zabu=$build/tools/zabu
data=$build/bench-data/soak
mkdir -p "$data"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy PHONON_BACKEND=phonon_gstreamer \
  PHONON_GST_AUDIOSINK=fake

tone() { # file seconds frequency [channels]
  # Undithered and quiet: a 3-hour FLAC track takes about 110 MB.
  [ -s "$1" ] || sox -q -D -n -r 44100 -c "${4:-2}" -b 16 "$1" synth "$2" sine "$3" vol 0.01
}
pack() { # out count seconds [channels]
  [ -s "$1" ] && return
  local args=()
  for i in $(seq 1 "$2"); do
    tone "$data/t$3s-$i.flac" "$3" $((110 + 13 * i)) "${4:-2}"
    args+=(--track "t$i=$data/t$3s-$i.flac")
  done
  "$zabu" pack -o "$1" "${args[@]}" "${@:5}" >/dev/null
}

pack "$data/soak.zabu" 4 10 2 --mix "quiet:t1=-120,t2=-60" --mix "loud:t3=30"
sox -q -n -r 44100 -c 2 "$data/soak.ogg" synth 10 sine 440 vol 0.3

echo "## $loads loads through the window"
"$build/bench/soak/bench_soak" "$data/soak.zabu" "$data/soak.ogg" "$loads" 2>/dev/null | grep -v "^emit \|^Aborting aboutToFinish"

if [ -x "$asan/bench/soak/bench_soak" ]; then
  echo "## $asanLoads loads, ASan build, LeakSanitizer on"
  report=$data/lsan.txt
  ASAN_OPTIONS=detect_leaks=1:log_path=$data/lsan \
    "$asan/bench/soak/bench_soak" "$data/soak.zabu" "$data/soak.ogg" "$asanLoads" 2>/dev/null |
    grep -v "^emit \|^Aborting aboutToFinish" || true
  cat "$data"/lsan.* >"$report" 2>/dev/null || : >"$report"
  rm -f "$data"/lsan.[0-9]*
  # One leak a block of lines from "Direct/Indirect leak" to the blank line; ours when a frame
  # lies in the player's sources.
  awk -v top="$top/" '
    /^(Direct|Indirect) leak/ { n++; cur = 1; ours = 0; next }
    cur && /^$/ { if (ours) o++; cur = 0; next }
    cur && index($0, top) && !index($0, top "build") { ours = 1 }
    END { if (cur && ours) o++; printf "leaks: %d\nleaks through our code: %d\n", n, o }' "$report"
  grep -h "^SUMMARY" "$report" || echo "SUMMARY: no leaks"
fi

echo "## playing (dummy driver)"
pack "$data/t64.zabu" 64 30
pack "$data/t128.zabu" 128 30
pack "$data/long.zabu" 2 10800 1
rm -f "$data"/t10800s-*.flac
for f in t64 t128 long; do
  echo "### $f"
  "$build/bench/bench_player" open "$data/$f.zabu"
  "$build/bench/bench_player" cpu "$data/$f.zabu" 10 "$f"
done
du -sh "$data" | sed 's/^/bench data: /'

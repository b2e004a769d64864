#!/usr/bin/env bash
# The playlist at 10,000 and 100,000 rows: "Add file(s)" through the real window (hard links of
# one short ogg), the start-up restore (getInitPL), the title sort of the menu, removing every
# row (select all, Delete) and every other row (a scattered selection, Delete), "next" with
# shuffle on until every row has played, peak memory per row, and the program's start-up with a
# 100,000-row playlist. Each figure comes from its own process; their messages go to
# bench-data/scale/stderr.log. BENCH_SCALE_SIZES overrides the sizes; a size's sort is skipped
# when the previous size took over BENCH_SORT_LIMIT_MS (a quadratic sort would take minutes).
set -euo pipefail
build=${ZABU_BUILD:?}
sizes=(${BENCH_SCALE_SIZES:-10000 100000})
sortLimit=${BENCH_SORT_LIMIT_MS:-1000}
bench="$build/bench/scale/bench_scale"
log="$build/bench-data/scale/stderr.log"
data="$build/bench-data/scale"
mkdir -p "$data"
: >"$log"
seed="$data/seed.ogg"
[ -s "$seed" ] || sox -q -n --comment "TITLE=Tone" --add-comment "ARTIST=Bench" \
  -r 8000 -c 1 "$seed" synth 0.2 sine 440
export PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fakesink QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT
figure() { tee -a "$out"; }

for n in "${sizes[@]}"; do
  files="$data/files-$n"
  if [ "$(find "$files" -maxdepth 1 -type f 2>/dev/null | wc -l)" -ne "$n" ]; then
    rm -rf "$files"
    "$bench" links "$seed" "$files" "$n"
  fi
  "$bench" add "$files" 2>>"$log" | figure
  "$bench" restore "$n" 2>>"$log" | figure
  "$bench" remove "$n" 2>>"$log" | figure
  "$bench" removeHalf "$n" 2>>"$log" | figure
  "$bench" shuffle "$n" 2>>"$log" | figure
done
last=0
for n in "${sizes[@]}"; do
  if [ "${last%.*}" -gt "$sortLimit" ]; then
    echo "sort $n rows by title: skipped (previous size took ${last%.*} ms)" | figure
    continue
  fi
  line=$("$bench" sort "$n" 2>>"$log" | figure)
  echo "$line"
  last=$(sed -n 's/^sort .*: \([0-9.]*\) ms$/\1/p' <<<"$line")
  last=${last:-0}
done

# Start-up: a copy of the program next to a prepared playlist.ini (a portable install), with a
# home of its own. The program catches SIGTERM once its window exists and acts on it only from
# the event loop, so the time from launch to its exit after that signal covers the
# construction, the restore, the show and the first turn of the loop; the close saves the list
# again, and the same run with an empty list shows the fixed part.
startup() {
  local rows=$1 dir
  dir=$(mktemp -d)
  cp "$build/host/zabu-player" "$dir/"
  mkdir -p "$dir/home"
  if [ "$rows" -gt 0 ]; then "$bench" store "$rows" "$dir"; fi
  local start end pid caught=""
  start=$(date +%s%N)
  HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
    "$dir/zabu-player" >/dev/null 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    caught=$(sed -n 's/^SigCgt:\s*//p' "/proc/$pid/status" 2>/dev/null || true)
    # SIGTERM is signal 15: bit 14 of the mask.
    if [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )); then break; fi
    sleep 0.005
  done
  local handler=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || true
  end=$(date +%s%N)
  echo "start-up to quit, $rows rows: $(( (end - start) / 1000000 )) ms (handler after $(( (handler - start) / 1000000 )) ms)"
  rm -rf "$dir"
}
startup 0 | figure
startup "${sizes[-1]}" | figure

echo
echo "| figure | value |"
echo "|---|---|"
sed -n 's/^\([^:]*\): \(.*\)$/| \1 | \2 |/p' "$out"

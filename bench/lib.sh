# Shared by the benchmark scripts, which source it.

# bench_stem FILE INDEX SECONDS: the INDEX-th stem of the mixdown benchmarks, a tone and a noise
# colour of its own, in the format FILE's suffix names; made once and kept.
bench_stem() {
  local file=$1 index=$2 seconds=$3 bits=(-b 16)
  [ -s "$file" ] && return 0
  [ "${file##*.}" = ogg ] && bits=()
  sox -q -n -r 44100 -c 2 "${bits[@]}" "$file" synth "$seconds" sine $((110 * index + 30)) \
    pinknoise tremolo "0.$index" 40 vol 0.2
}

# bench_measure COMMAND...: runs it BENCH_RUNS times (3) and sets cpu (user+system seconds),
# wall (seconds) and rss (peak MB) to the medians; single runs vary 10-30% on shared machines.
bench_measure() {
  local times
  times=$(mktemp)
  for _ in $(seq 1 "${BENCH_RUNS:-3}"); do
    /usr/bin/time -a -o "$times" -f "%U %S %e %M" "$@" >/dev/null
  done
  read -r cpu wall rss < <(python3 - "$times" <<'PY'
import statistics, sys
rows = [[float(x) for x in line.split()] for line in open(sys.argv[1]) if line.strip()]
print(f"{statistics.median(u + s for u, s, e, m in rows):.2f}",
      f"{statistics.median(e for u, s, e, m in rows):.2f}",
      f"{statistics.median(m for u, s, e, m in rows) / 1024:.1f}")
PY
)
  rm -f "$times"
}

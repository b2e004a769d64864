#!/usr/bin/env bash
# The joins a listener hears, per format (flac, ogg, opus, mp3): the longest hole and the
# phase jump where one file follows another, and where a repeated file starts again, measured
# on the recording of a PulseAudio null sink that the benchmark starts and stops itself.
set -euo pipefail
build=${ZABU_BUILD:?}
# The window prints its engine file hand-overs on the same output: only figures pass.
QT_QPA_PLATFORM=offscreen "$build/bench/gapless/bench_gapless" 2>/dev/null | grep -v "^emit "

#!/usr/bin/env bash
# The cover read as a file starts (in the GUI thread): a 1 MB JPEG embedded in FLAC and MP3 or
# beside the file, fitted to the picture pane, and the window's whole load of a FLAC with it
# beside the same FLAC without (medians of 15); an MP3 of 20 minutes shows that the length of
# the file does not count. Figures vary 10-30% between runs on shared machines.
set -euo pipefail
build=${ZABU_BUILD:?}
PHONON_BACKEND=phonon_gstreamer PHONON_GST_AUDIOSINK=fakesink SDL_AUDIODRIVER=dummy \
  QT_QPA_PLATFORM=offscreen "$build/bench/cover/bench_cover" | grep -v "^emit "

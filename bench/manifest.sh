#!/usr/bin/env bash
# Manifest parse time against the number of mixes it holds.
set -euo pipefail
"${ZABU_BUILD:?}/bench/bench_manifest"

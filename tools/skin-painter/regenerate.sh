#!/bin/sh
# Redraws the skin images and resources.qrc, then writes mock-ups of both windows to look at.
# Usage: tools/skin-painter/regenerate.sh <build folder configured from the repository>
# The build folder gets -DZABU_SKIN_PAINTER=ON, the option that builds the painter.
set -eu
build=${1:?give a build folder}
here=$(cd "$(dirname "$0")" && pwd)
resources="$here/../../main/resources"
cmake -S "$here/../.." -B "$build" -DZABU_SKIN_PAINTER=ON >/dev/null
cmake --build "$build" --target zabu-skin-painter -j4
painter="$build/tools/skin-painter/zabu-skin-painter"
"$painter" "$resources"
"$painter" "$resources" --preview "$build/skin-preview.png" --preview-mini "$build/skin-preview-mini.png"
echo "images written; mock-ups in $build/skin-preview.png and $build/skin-preview-mini.png"

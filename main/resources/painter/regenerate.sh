#!/bin/sh
# Redraws the skin images and resources.qrc, then writes mock-ups of both windows to look at.
# Usage: main/resources/painter/regenerate.sh <build folder configured from the repository>
set -eu
build=${1:?give a build folder}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target zabu-skin-painter -j4
painter=$(find "$build" -name zabu-skin-painter -type f -perm -u+x | head -n 1)
"$painter" "$here/.."
"$painter" "$here/.." --preview "$build/skin-preview.png" --preview-mini "$build/skin-preview-mini.png"
echo "images written; mock-ups in $build/skin-preview.png and $build/skin-preview-mini.png"

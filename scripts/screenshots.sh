#!/usr/bin/env bash
# Pictures of the main window and of the shell's dialogs, to look at. Builds
# the small program that takes them and runs it without a display, once on
# each screen size below; the PNG files go to FOLDER/<size>/ (FOLDER is
# build/screenshots unless named).
#   scripts/screenshots.sh [FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/screenshots}"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target shell_fotos
screens="$(mktemp -d)"
trap 'rm -rf "$screens"' EXIT
for size in 1366x768 1024x600; do
    printf '{"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %s, "height": %s}]}\n' \
        "${size%x*}" "${size#*x}" >"$screens/$size.json"
    QT_QPA_PLATFORM="offscreen:configfile=$screens/$size.json" \
        "$here/build/tests/shell/shell_fotos" "$out/$size"
    echo "$out/$size"
done

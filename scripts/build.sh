#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, RelWithDebInfo): everything, or
# only the targets named (scripts/build.sh qt740 builds just the program).
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# AUTOMOC can miss a Q_OBJECT header that a source glob has just picked up in
# an existing build folder; making it rescan costs a second and rebuilds
# only the moc files that changed.
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
if (($#)); then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi

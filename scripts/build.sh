#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, RelWithDebInfo).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# AUTOMOC can miss a Q_OBJECT header that a source glob has just picked up in
# an existing build folder; making it rescan costs a second and rebuilds
# only the moc files that changed.
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds the program (only it: no tests, no
# benchmarks), and starts QT740 in the current folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh" qt740
exec "$here/build/src/qt740" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: each case in a
# process of its own (ctest), then each test program once whole with its
# cases shuffled, which finds cases that depend on each other's process
# state. Any failure fails the script.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure --timeout 300

# Every GoogleTest program of the build tree, all at once.
mapfile -t programas < <(find tests -type f -name '*_tests' -perm -u+x | sort)
if [ "${#programas[@]}" -eq 0 ]; then
  echo "no test programs found under build/tests" >&2
  exit 1
fi
registros="$(mktemp -d)"
trap 'rm -rf "$registros"' EXIT
pids=()
for p in "${programas[@]}"; do
  QT_QPA_PLATFORM=offscreen timeout 600 "$p" --gtest_shuffle \
    >"$registros/$(basename "$p").log" 2>&1 &
  pids+=("$!")
done
fallos=0
for i in "${!programas[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "FAILED whole and shuffled: ${programas[$i]}" >&2
    grep -E '^\[  FAILED  \]|Failure|seed of' "$registros/$(basename "${programas[$i]}").log" >&2 || true
    fallos=1
  fi
done
[ "$fallos" -eq 0 ] && echo "Every test program passed whole and shuffled (${#programas[@]} programs)."
exit "$fallos"

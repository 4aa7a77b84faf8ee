#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: each case in a
# process of its own (ctest), then each test program once whole with its
# cases shuffled, which finds cases that depend on each other's process
# state. Any failure fails the script. The two passes run under two machine
# locales, C and Spanish: the program's regional rules follow its own
# language, so the tests must pass under either.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
cd "$here/build"
LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest -j "$(nproc)" --output-on-failure --timeout 300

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
  LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 QT_QPA_PLATFORM=offscreen timeout 600 "$p" --gtest_shuffle \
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
[ "$fallos" -eq 0 ] && echo "Every test program passed whole and shuffled under es_ES.UTF-8 (${#programas[@]} programs)."
exit "$fallos"

#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing,
# and generates the Spanish UTF-8 locale the tests also run under.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config ccache
      qt6-base-dev qt6-serialport-dev libgl-dev
      libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
      fonts-dejavu-core clang-format poppler-utils
      qt6-translations-l10n locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run under the machine's locale and under Spanish: generate it once.
if ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO sed -i 's/^# *\(es_ES\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_ES\.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

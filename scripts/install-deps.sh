#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing Arkelo need.
# Usage: scripts/install-deps.sh [run|test]   (default: test, which is a superset)
set -euo pipefail
what=${1:-test}
run_pkgs=(cmake g++ make qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-translations-l10n
          qt6-qpa-plugins fonts-liberation2 fontconfig)
test_pkgs=(xvfb xauth openbox xdotool x11-utils cups cups-client cups-bsd printer-driver-cups-pdf
           poppler-utils python3 python3-pyatspi at-spi2-core dbus dbus-x11 xclip clang libclang-rt-14-dev
           imagemagick lintian desktop-file-utils appstream dpkg-dev file
           valgrind libxcb1-dev galculator)
pkgs=("${run_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

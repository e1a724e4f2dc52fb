#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvella need.
# Works as root or through sudo; does nothing when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libqrencode-dev libgmime-3.0-dev  # reply QR codes on respond cards; replies read from mail
  fonts-liberation2 fonts-dejavu-core fontconfig
  fonts-urw-base35 fonts-ebgaramond fonts-linuxlibertine
  fonts-adf-baskervald  # a face without Central European letters, for a test
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth poppler-utils openbox
  zbar-tools  # the tests decode the printed reply QR codes
  cups printer-driver-cups-pdf
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

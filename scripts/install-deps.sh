#!/usr/bin/env bash
# Installs the Debian packages Saffin builds, runs and tests with, when they are missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache clang-format
  qt6-base-dev qt6-webengine-dev qt6-pdf-dev libgl-dev
  libcurl4-openssl-dev libzip-dev libjpeg62-turbo-dev libgumbo-dev zlib1g-dev
  googletest libgtest-dev libbenchmark-dev
  python3 python3-aiosmtpd
  libgmime-3.0-dev
  libmicrohttpd-dev libqrencode-dev
  chromium chromium-driver python3-selenium
  xvfb xauth fonts-dejavu-core libx11-dev x11-utils openbox wmctrl
  adwaita-icon-theme qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  librsvg2-bin desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Ostrevin need.
# Idempotent: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlite3-dev libcanberra-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-uming fontconfig
  poppler-utils xvfb xauth
  python3 python3-dbfread python3-dbf
  mdbtools mdbtools-dev libmdb3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm fetches the Access sample files the tests read. A Node.js installed from
# elsewhere brings its own npm; Debian's packages are taken only when none is there.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
